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
  connector_.Target(target);
  outcome.answers = connector_.Answers();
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
