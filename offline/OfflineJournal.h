#pragma once
// The terminal's side of a server outage: whether it is working without its database now, the
// journal that keeps what it saved meanwhile, and the replay that sends it once the database
// answers. Owned by the terminal window when [offline] journal is on; absent otherwise, so the
// terminal behaves exactly as it always did.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <vector>

#include "base/Result.h"
#include "offline/JournalReplay.h"
#include "offline/RollJournal.h"

namespace kt {

class DbConnector;
class DbRecordset;

class OfflineJournal : public QObject {
  Q_OBJECT

 public:
  OfflineJournal(DbConnector& connector, QString path, int keepDays, QObject* parent = nullptr);

  // Opens the journal file; a terminal with rolls still waiting in it starts offline.
  Status Open();
  bool IsOpen() const { return store_.IsOpen(); }
  RollJournal& Store() { return store_; }
  int KeepDays() const { return keepDays_; }

  // True from the moment the database was found away until a replay has sent every roll.
  bool IsOffline() const { return offline_; }
  // Rolls kept on this terminal and not in the database, as last counted.
  int KeptCount() const { return kept_; }
  // The journal file vanished, changed or was damaged under the terminal: nothing more is kept.
  bool IsLost() const { return store_.IsLost(); }
  // The rolls it held then, as the terminal last read them: in no file and not in the database.
  const std::vector<JournalRoll>& NotKept() const { return notKept_; }

  // The terminal started without its database: offline from the start, whatever the journal holds.
  void StartOffline();
  // Asks the database whether it answers; when it does not, the terminal is offline from now.
  bool DatabaseAway();
  // Keeps a roll the database could not take; the terminal is offline from now. A failure means
  // the journal could not be written: the roll is not kept.
  // `triedLive`: see RollJournal::Keep.
  Result<qint64> KeepRoll(const RollInsertValues& row, const LabelRecord& label,
                          const QDateTime& now, bool triedLive, const QString& reason);
  // A roll stored live: the highest number known for its machine and day moves up to it.
  void NoteStored(const RollInsertValues& row);

  // One replay round when offline: does nothing unless the database answers; sends the journal,
  // logs each roll, drops sent rolls older than keep_days, and goes online once nothing waits.
  ReplayOutcome TryReplay(DbRecordset& rs, const QDateTime& now);

 signals:
  // The offline state or the count of kept rolls changed, or rolls were renumbered.
  void changed();

 private:
  void SetState(bool offline);
  void Recount();
  // Said once, at critical priority when rolls were in it, naming them from memory.
  void JournalLost(const QString& why);

  DbConnector& connector_;
  RollJournal store_;
  int keepDays_;
  bool offline_ = false;
  int kept_ = 0;
  std::vector<JournalRoll> held_;     // the rolls not in the database, as last read
  std::vector<JournalRoll> notKept_;  // held_ when the journal was lost
};

inline bool IsOffline(const OfflineJournal* journal) { return journal && journal->IsOffline(); }

}  // namespace kt
