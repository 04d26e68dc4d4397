#include "offline/ReplayWorker.h"

#include "offline/RollJournal.h"

namespace kt {

ReplayWorker::ReplayWorker(QString journalPath, int keepDays)
    : journalPath_(std::move(journalPath)), keepDays_(keepDays) {
  rs_.Connection(connector_);
}

ReplayWorker::~ReplayWorker() = default;

void ReplayWorker::Probe(const DbTarget& target, const QDateTime& now, bool replay) {
  ProbeOutcome outcome;
  // The question on a connection of its own with a short limit; the replay's statements on
  // another with the site's limit, as the window's are.
  probe_.Target(target.ForProbe());
  outcome.answers = probe_.Answers();
  // A question that ran out of time may have been sent before the server came back, or on a
  // connection it no longer knows (it restarted): asked once more on a new connection, a server
  // that answers again is found now instead of at the next probe.
  if (!outcome.answers && probe_.TimedOut()) outcome.answers = probe_.Answers();
  connector_.Target(target);
  if (outcome.answers && replay) {
    if (!journal_) {
      auto journal = std::make_unique<RollJournal>(journalPath_);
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
