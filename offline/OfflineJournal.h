#pragma once
// The terminal's side of a server outage: whether it is working without its database now, the
// journal that keeps what it saved meanwhile, and the replay that sends it once the database
// answers. Owned by the terminal window when [offline] journal is on; absent otherwise, so the
// terminal behaves exactly as it always did.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "base/Result.h"
#include "offline/JournalReplay.h"
#include "offline/RollJournal.h"
#include "offline/WeighTime.h"

class QThread;

namespace kt {

class DatabaseThread;
class ReplayWorker;
struct ProbeOutcome;

class OfflineJournal : public QObject {
  Q_OBJECT

 public:
  // `database`: the thread of the window's connection, which the journal asks whether the
  // database answers and whose target the probe copies.
  OfflineJournal(DatabaseThread& database, QString path, int keepDays, QObject* parent = nullptr);
  ~OfflineJournal() override;

  // Opens the journal file; a terminal with rolls still waiting in it starts offline.
  Status Open();
  bool IsOpen() const { return store_.IsOpen(); }
  RollJournal& Store() { return store_; }

  // True from the moment the database was found away until a replay has sent every roll.
  bool IsOffline() const { return offline_; }
  // Rolls kept on this terminal and not in the database, as last counted.
  int KeptCount() const { return kept_; }
  // The journal file vanished, changed or was damaged under the terminal: nothing more is kept.
  bool IsLost() const { return store_.IsLost(); }
  // The rolls it held then, as the terminal last read them: in no file and not in the database.
  const std::vector<JournalRoll>& NotKept() const { return notKept_; }
  // The database answered the last probe but took no roll because it has no room: the rolls
  // wait for someone to make room, not for the server.
  bool DatabaseFull() const { return databaseFull_; }

  // The terminal started without its database: offline from the start, whatever the journal holds.
  void StartOffline();
  // Whether a statement that just failed failed because the database is away (then the terminal
  // is offline from now). A connection left closed by the failure (it could not be opened, or a
  // statement ran out of time) or an operation whose wait ran out says so at once; an open one is
  // asked on the database thread, within save_wait_s like any read.
  bool DatabaseAway();
  // The database thread found the database away without a failed touch (its idle probe).
  void NoteDatabaseAway();
  // Keeps a roll the database could not take, with `now` on the server's clock as the time it
  // was weighed; the terminal is offline from now. A failure means the journal could not be
  // written: the roll is not kept.
  // `triedLive`: see RollJournal::Keep.
  Result<qint64> KeepRoll(const RollInsertValues& row, const LabelRecord& label,
                          const QDateTime& now, bool triedLive, const QString& reason);
  // A roll stored live: the highest number known for its machine and day moves up to it.
  void NoteStored(const RollInsertValues& row);
  // The server's time (style 120) read right after a live save, at the terminal's `terminalNow`:
  // a roll kept from now on is stamped with its weigh time on the server's clock.
  void NoteServerClock(const QString& serverNow, const QDateTime& terminalNow) {
    serverClock_.Note(serverNow, terminalNow);
  }

  // One probe when offline and no probe is under way: the worker asks the database and, when it
  // answers, sends the journal; the outcome comes back later (logged, counted, `changed`). The
  // window never waits for it.
  void RequestProbe(const QDateTime& now);
  bool Probing() const { return probing_; }

 signals:
  // The offline state or the count of kept rolls changed, or rolls were renumbered.
  void changed();
  // A replay stored rolls of these machines (MACH_CODE), in the database now.
  void rollsStored(const QStringList& machCodes);

 private:
  void SetState(bool offline);
  void Recount();
  // Said once, at critical priority when rolls were in it, naming them from memory.
  void JournalLost(const QString& why);
  void ProbeFinished(const ProbeOutcome& outcome);

  DatabaseThread& database_;
  RollJournal store_;
  int keepDays_;
  bool offline_ = false;
  bool databaseFull_ = false;
  int kept_ = 0;
  std::vector<JournalRoll> held_;     // the rolls not in the database, as last read
  std::vector<JournalRoll> notKept_;  // held_ when the journal was lost
  QThread* thread_ = nullptr;
  ReplayWorker* worker_ = nullptr;  // lives on thread_
  bool probing_ = false;
  ServerClockOffset serverClock_;
};

inline bool IsOffline(const OfflineJournal* journal) { return journal && journal->IsOffline(); }

}  // namespace kt
