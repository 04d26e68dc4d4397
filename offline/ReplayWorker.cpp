#include "offline/ReplayWorker.h"

#include "offline/RollJournal.h"

namespace kt {

ReplayWorker::ReplayWorker(QString journalPath, int keepDays,
                           std::shared_ptr<JournalGeneration> generation)
    : journalPath_(std::move(journalPath)),
      keepDays_(keepDays),
      generation_(std::move(generation)) {
  rs_.Connection(connector_);
}

ReplayWorker::~ReplayWorker() = default;

void ReplayWorker::Probe(const DbTarget& target, const QDateTime& now, bool replay) {
  ProbeOutcome outcome;
  // A SQL Server is asked on a connection of its own with a short limit, and the replay's
  // statements run on another with the site's limit, as the window's do. The embedded file is
  // asked on the replay's connection, as before: with a second connection to it idle beside the
  // replay's, the replay's commit found the write-ahead log deleted or replaced under it (the file
  // moved away and back during an outage) and refused it at every probe.
  probe_.Target(target.ForProbe());
  connector_.Target(target);
  DbConnector& asked = target.Embedded() ? connector_ : probe_;
  outcome.answers = asked.Answers();
  // A question that ran out of time may have been sent before the server came back, or on a
  // connection it no longer knows (it restarted): asked once more on a new connection, a server
  // that answers again is found now instead of at the next probe.
  if (!outcome.answers && asked.TimedOut()) outcome.answers = asked.Answers();
  if (outcome.answers && replay) {
    if (!journal_) {
      auto journal = std::make_unique<RollJournal>(journalPath_, generation_);
      if (const Status opened = journal->Open(); !opened) {
        outcome.journalError = opened.error();
        emit probed(outcome);
        return;
      }
      journal_ = std::move(journal);
    }
    outcome.replay = ReplayJournal(*journal_, rs_, now);
    const Result<int> dropped = journal_->DropSentBefore(now.addDays(-keepDays_));
    if (!dropped) outcome.journalError = dropped.error();
  }
  emit probed(outcome);
}

}  // namespace kt
