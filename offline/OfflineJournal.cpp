#include "offline/OfflineJournal.h"

#include <QThread>

#include "base/OperationsLog.h"
#include "database/DatabaseFull.h"
#include "database/DatabaseThread.h"
#include "database/DbConnector.h"
#include "offline/LostRollNumbers.h"
#include "offline/OfflineRollNumber.h"
#include "offline/ReplayWorker.h"
#include "rolls/RollLog.h"

namespace kt {

namespace {

// How long the end of the program waits for a probe that is still waiting for a hung server.
constexpr unsigned long kWorkerEndWaitMs = 3000;

}  // namespace

OfflineJournal::OfflineJournal(DatabaseThread& database, QString path, int keepDays,
                               QObject* parent)
    : QObject(parent),
      database_(database),
      store_(path),
      keepDays_(keepDays),
      thread_(new QThread),
      worker_(new ReplayWorker(std::move(path), keepDays, store_.Generation())) {
  qRegisterMetaType<ProbeOutcome>();
  thread_->setObjectName(QStringLiteral("kt-replay"));
  worker_->moveToThread(thread_);
  store_.SetLostHandler([this](const QString& why) { JournalLost(why); });
  connect(worker_, &ReplayWorker::probed, this, &OfflineJournal::ProbeFinished);
  connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_->start();
}

OfflineJournal::~OfflineJournal() {
  // The worker's connections belong to its thread: it is deleted there as the thread ends.
  thread_->quit();
  if (thread_->wait(kWorkerEndWaitMs)) {
    delete thread_;
    return;
  }
  // A probe still waiting for a hung server: the program ends without it. Its outcome goes
  // nowhere (the signal's receiver is gone), and the thread is left to end with the process:
  // destroying a running QThread would abort.
  LogDatabaseFailure(QStringLiteral("roll journal: the outage probe was still waiting at the end"));
}

Status OfflineJournal::Open() {
  const Status opened = store_.Open();
  if (!opened) return opened;
  // Numbers of rolls an earlier journal lost that can no longer be read: picks fail naming the
  // file until someone looks at it; said here once, at start, too.
  const Result<std::vector<LostRollNumber>> lost =
      ReadLostRollNumbers(LostRollNumbersPath(store_.Path()));
  if (!lost) LogLostRollNumbersNotKept(lost.error());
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
  // Their labels are printed and the database has none of them: their numbers stay taken.
  std::vector<LostRollNumber> numbers;
  for (const JournalRoll& r : notKept_) {
    rolls.push_back(RollLogOf(r.row));
    numbers.push_back({r.row.machCode, r.row.jobDate, r.row.rollNo});
    if (r.Renumbered()) numbers.push_back({r.row.machCode, r.row.jobDate, r.sentRollNo});
  }
  LogRollJournalLost(why, rolls);
  if (const Status noted = store_.KeepLostNumbers(numbers); !noted)
    LogLostRollNumbersNotKept(noted.error());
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
  // Known away already: only a probe on the worker's side finds it back.
  if (offline_) return true;
  // A connection that is not open after the failure could not be opened, or was closed for a
  // statement out of time, a broken link or a file gone; an operation given up on still holds
  // the database thread: asking again would only wait again.
  DbConnector& connector = database_.Connector();
  if (!database_.Stuck() && connector.IsOpen()) {
    const std::optional<bool> answers =
        database_.Ask([&connector] { return connector.IsOpen() && connector.Answers(); });
    if (answers && *answers) return false;
  }
  SetState(true);
  return true;
}

void OfflineJournal::NoteDatabaseAway() {
  if (!offline_) SetState(true);
}

Result<qint64> OfflineJournal::KeepRoll(const RollInsertValues& row, const LabelRecord& label,
                                        const QDateTime& now, bool triedLive,
                                        const QString& reason) {
  RollInsertValues weighed = row;
  weighed.insDate = InsDateText(serverClock_.OnServerClock(now));
  const Result<qint64> kept = store_.Keep(weighed, label, now, triedLive);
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

void OfflineJournal::RequestProbe(const QDateTime& now) {
  if (!offline_ || probing_) return;
  probing_ = true;
  // A journal gone under the terminal has nothing left to send: the probe only asks whether the
  // database answers, and the terminal goes online when it does, its rolls listed as not kept.
  // Nor while a save given up on (save_wait_s) may still commit on the window's connection: the
  // replay would look for its roll before the commit settled.
  const bool replay = !store_.IsLost() && !database_.Stuck() && store_.StillTheFileOpened();
  const DbTarget target = database_.Connector().Target();
  ReplayWorker* worker = worker_;
  QMetaObject::invokeMethod(worker,
                            [worker, target, now, replay] { worker->Probe(target, now, replay); });
}

void OfflineJournal::ProbeFinished(const ProbeOutcome& outcome) {
  probing_ = false;
  if (!outcome.journalError.isEmpty())
    LogDatabaseFailure(QStringLiteral("roll journal: ") + outcome.journalError);
  const ReplayOutcome& replay = outcome.replay;
  databaseFull_ = outcome.answers && SaysDatabaseFull(replay.stoppedBy);
  if (!outcome.answers) return;
  QStringList machines;
  // Each replayed, renumbered or refused roll was logged as the replay reached it.
  for (const ReplayedRoll& r : replay.stored)
    if (!machines.contains(r.row.machCode)) machines << r.row.machCode;
  if (store_.IsLost()) {
    SetState(false);
    if (!machines.isEmpty()) emit rollsStored(machines);
    return;
  }
  Recount();
  if (!replay.stoppedBy.isEmpty()) LogJournalReplayStopped(kept_, replay.stoppedBy);
  // A roll kept while the replay ran is still unsent: the terminal stays offline for it.
  const Result<std::vector<JournalRoll>> unsent = store_.Unsent();
  SetState(!unsent || !unsent->empty());
  if (!machines.isEmpty()) emit rollsStored(machines);
}

}  // namespace kt
