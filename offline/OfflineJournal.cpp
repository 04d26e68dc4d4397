#include "offline/OfflineJournal.h"

#include "base/OperationsLog.h"
#include "database/DbConnector.h"
#include "offline/OfflineRollNumber.h"
#include "rolls/RollLog.h"

namespace kt {

OfflineJournal::OfflineJournal(DbConnector& connector, QString path, int keepDays, QObject* parent)
    : QObject(parent), connector_(connector), store_(std::move(path)), keepDays_(keepDays) {
  store_.SetLostHandler([this](const QString& why) { JournalLost(why); });
}

Status OfflineJournal::Open() {
  const Status opened = store_.Open();
  if (!opened) return opened;
  Recount();
  SetState(kept_ > 0);
  return Status::Ok();
}

void OfflineJournal::Recount() {
  if (store_.IsLost()) return;
  const Result<std::vector<JournalRoll>> kept = store_.Kept();
  if (!kept) return;
  held_ = kept.value();
  kept_ = static_cast<int>(held_.size());
}

void OfflineJournal::JournalLost(const QString& why) {
  notKept_ = std::move(held_);
  held_.clear();
  kept_ = 0;
  std::vector<RollLogFields> rolls;
  for (const JournalRoll& r : notKept_) rolls.push_back(RollLogOf(r.row));
  LogRollJournalLost(why, rolls);
  emit changed();
}

void OfflineJournal::SetState(bool offline) {
  offline_ = offline;
  emit changed();
}

void OfflineJournal::StartOffline() {
  if (!offline_) SetState(true);
}

bool OfflineJournal::DatabaseAway() {
  if (connector_.Answers()) return false;
  if (!offline_) SetState(true);
  return true;
}

Result<qint64> OfflineJournal::KeepRoll(const RollInsertValues& row, const LabelRecord& label,
                                        const QDateTime& now, bool triedLive,
                                        const QString& reason) {
  const Result<qint64> kept = store_.Keep(row, label, now, triedLive);
  if (!kept) return kept;
  LogRollJournalled(RollLogOf(row), reason);
  Recount();
  SetState(true);
  return kept;
}

void OfflineJournal::NoteStored(const RollInsertValues& row) {
  const Result<std::optional<QString>> kept = store_.StoredMax(row.machCode, row.jobDate);
  QStringList numbers{row.rollNo.trimmed()};
  if (kept && kept.value()) numbers << *kept.value();
  const Status noted = store_.KeepStoredMax(row.machCode, row.jobDate, HighestRollNo(numbers));
  if (!noted && !store_.IsLost())
    LogDatabaseFailure(QStringLiteral("roll journal: ") + noted.error());
}

ReplayOutcome OfflineJournal::TryReplay(DbRecordset& rs, const QDateTime& now) {
  ReplayOutcome outcome;
  if (!offline_) return outcome;
  // A journal gone under the terminal has nothing left to send: online again once the database
  // answers, its rolls listed as not kept.
  if (!store_.StillTheFileOpened()) {
    if (connector_.Answers()) SetState(false);
    return outcome;
  }
  if (!connector_.Answers()) return outcome;
  outcome = ReplayJournal(store_, rs, now);
  for (const ReplayedRoll& r : outcome.stored) LogRollReplayed(RollLogOf(r.row), r.alreadyStored);
  for (const RenumberedRoll& r : outcome.renumbered)
    LogRollRenumbered(r.machCode, r.oldRollNo, r.newRollNo);
  for (const RefusedRoll& r : outcome.refused) LogRollReplayRefused(RollLogOf(r.row), r.why);
  const Result<int> dropped = store_.DropSentBefore(now.addDays(-keepDays_));
  if (!dropped) LogDatabaseFailure(QStringLiteral("roll journal: ") + dropped.error());
  Recount();
  if (!outcome.stoppedBy.isEmpty()) LogJournalReplayStopped(kept_, outcome.stoppedBy);
  const Result<std::vector<JournalRoll>> unsent = store_.Unsent();
  SetState(!unsent || !unsent->empty());
  return outcome;
}

}  // namespace kt
