#pragma once
// The terminal's own journal of rolls the database could not take: an embedded SQLite file in the
// terminal's state folder, written with synchronous FULL so that a roll whose label has printed
// survives a kill or a power cut. Besides the rolls it keeps what the terminal needs to go on
// weighing while the server is away: the machine lists and order boards as last loaded, and the
// highest roll number last read for each machine and job date.

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "base/FileIdentity.h"
#include "base/ProgramRecords.h"
#include "base/Result.h"
#include "offline/LostRollNumbers.h"
#include "rolls/RollInsertStatement.h"
#include "terminal/BoardColumns.h"

class QSqlQuery;

namespace kt {

// waiting: kept, not sent yet; sending: a send began with sentRollNo (whether the database
// committed it is found out before anything else is done with the roll); sent: stored under
// sentRollNo; refused: the database answered but would not store it (kept for a person to see).
enum class JournalRollState { Waiting, Sending, Sent, Refused };

struct JournalRoll {
  qint64 id = 0;
  JournalRollState state = JournalRollState::Waiting;
  RollInsertValues row;  // row.rollNo: the number on the label printed when it was kept
  LabelRecord label;     // the label's texts as printed
  QDateTime keptAt;
  QString sentRollNo;  // the number being sent or stored under; empty while waiting
  QDateTime sentAt;
  QString reason;           // why it was refused
  bool relabelled = false;  // the label of a renumbered roll was printed anew

  bool Renumbered() const { return !sentRollNo.isEmpty() && sentRollNo != row.rollNo; }
};

// An order board as the terminal last loaded it, for the shown job date and shift.
struct JournalBoard {
  QString machCode;
  QString jobDate;  // LBLDATE caption
  QString shift;    // LBLDN caption
  std::vector<BoardRow> rows;
};

// How many changes the terminal has written to its journal file. Every write bumps the count in
// the file, in the write's own transaction, and here; a file whose count is not the one written
// last holds other content than the terminal left there (an older copy put back in its place,
// rolls gone back). SQLite's own count of commits in the file's header is held too: any other
// program's write moves it (rows changed by hand with sqlite3). Shared by every handle one
// terminal holds on the file (the window's and the replay's), so each counts the other's writes
// as its own; `mutex` keeps one handle's check, write and count together.
struct JournalGeneration {
  QMutex mutex;
  qint64 value = -1;      // -1: not read from the file yet
  qint64 fileCount = -1;  // the header's change counter after the last write; -1: unknown
};

class RollJournal {
 public:
  // `generation`: the one shared with the terminal's other handles on the same file; a handle
  // of its own when none is given.
  explicit RollJournal(QString path, std::shared_ptr<JournalGeneration> generation = nullptr);
  ~RollJournal();
  RollJournal(const RollJournal&) = delete;
  RollJournal& operator=(const RollJournal&) = delete;

  // Creates the folder and the file when missing; the tables are made on first use.
  Status Open();
  bool IsOpen() const { return open_; }
  const QString& Path() const { return path_; }

  // Whether the file at the path is still the journal opened there, with its header and the count
  // of changes the terminal wrote last (JournalGeneration): checked before every write and before
  // the reads that count or number rolls. A journal deleted, replaced, emptied or put back from an
  // older copy under the terminal would take rolls into a file nobody reads again, or let rolls
  // vanish; from the first time it is found so the journal is lost: it is closed, every write
  // fails with why, and `onLost` (set once) hears it once.
  Status StillTheFileOpened();
  void SetLostHandler(std::function<void(const QString& why)> onLost) {
    onLost_ = std::move(onLost);
  }
  bool IsLost() const { return !lost_.isEmpty(); }
  // Why it is lost; empty while it is not.
  const QString& LostReason() const { return lost_; }
  const std::shared_ptr<JournalGeneration>& Generation() const { return generation_; }

  // Keeps a roll; committed to disk before it returns. `triedLive`: a live save of the roll failed
  // in a way that may have reached the database after all (its commit's answer lost), so the
  // roll is kept as "sending" under its number and looked for before it is sent again.
  Result<qint64> Keep(const RollInsertValues& row, const LabelRecord& label, const QDateTime& now,
                      bool triedLive);
  // Waiting and sending rolls, oldest first.
  Result<std::vector<JournalRoll>> Unsent();
  // Rolls not in the database: waiting, sending and refused.
  Result<int> KeptCount();
  Result<std::vector<JournalRoll>> Kept();
  Result<std::vector<JournalRoll>> All();
  Status MarkSending(qint64 id, const QString& rollNo);
  Status MarkSent(qint64 id, const QString& rollNo, const QDateTime& now);
  Status MarkRefused(qint64 id, const QString& reason);
  // Sent under another number than their label shows, label not printed anew yet.
  Result<std::vector<JournalRoll>> LabelsToReplace();
  Status MarkRelabelled(qint64 id);
  // The numbers of the rolls a lost journal held, as the terminal knew them: taken for their
  // machine and job date from now on, in memory and in the file of lost numbers beside the
  // journal (AddLostRollNumbers), so that a restart keeps them too.
  Status KeepLostNumbers(const std::vector<LostRollNumber>& numbers);
  // Every number the journal gave or stored for the machine and job date, and those of rolls a
  // lost journal held (LostRollNumbers); only the latter once this journal is lost. A failure
  // when the file of lost numbers is damaged: the numbers taken are not known.
  Result<QStringList> NumbersOf(const QString& machCode, const QString& jobDate);
  // Drops sent rolls older than keepDays days (their replaced labels printed); returns how many.
  Result<int> DropSentBefore(const QDateTime& cutoff);

  Status KeepStoredMax(const QString& machCode, const QString& jobDate, const QString& maxRollNo);
  // The highest roll number last read from the database; nullopt when never read.
  Result<std::optional<QString>> StoredMax(const QString& machCode, const QString& jobDate);
  Status KeepBoard(const JournalBoard& board);
  Result<std::optional<JournalBoard>> Board(const QString& machCode);
  // How many machines have their board kept for the job date and shift (LBLDATE, LBLDN captions).
  Result<int> BoardCount(const QString& jobDate, const QString& shift);
  // Machine rows of a department: code and name.
  Status KeepMachines(const QString& deptNumber, const std::vector<QStringList>& machines);
  Result<std::optional<std::vector<QStringList>>> Machines(const QString& deptNumber);

 private:
  Status Prepare();

  struct Written {
    qint64 lastId = 0;  // the row an INSERT made
    int rows = 0;       // rows the statement changed
  };
  // Every write: the file checked first (StillTheFileOpened), then in one transaction the count
  // of changes checked again, the statement run with its values bound and the count moved on; a
  // failure names the journal, and a damaged or changed file makes the journal lost.
  Result<Written> Write(const QString& sql, std::initializer_list<QVariant> values);
  static Status Done(const Result<Written>& written) {
    return written ? Status::Ok() : Status::Failure(written.error());
  }
  enum class CountRead { Read, Missing, Damaged, Unreadable };
  // The count of changes in the file; `error` says why it could not be read.
  CountRead ReadGeneration(qint64* count, QString* error);
  // Why the file's count of changes is not the one written last (the journal is lost for it);
  // empty when it is; a failure when it could not be read for a passing reason (busy). Called
  // with the generation's mutex held.
  Result<QString> GenerationChange();
  // One roll's row changed; a failure when no row was.
  Status Update(const QString& sql, std::initializer_list<QVariant> values);
  // From now on the journal is lost for `why`.
  Status Lose(const QString& why);

  QString path_;
  QString name_;
  bool open_ = false;
  FileIdentity identity_;
  std::shared_ptr<JournalGeneration> generation_;
  QString lost_;  // why the journal is lost; empty while it is not
  std::function<void(const QString&)> onLost_;
  std::vector<LostRollNumber> lostNumbers_;  // given to KeepLostNumbers
};

// The journal's place: roll-journal.db in the terminal's state folder.
QString RollJournalPath();

}  // namespace kt
