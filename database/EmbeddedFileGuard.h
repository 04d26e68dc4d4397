#pragma once
// Keeps a roll from being saved into an embedded database file that cannot keep it: a path that
// holds no database, a damaged file, a file deleted or replaced under the open connection, and
// committed rows left in the write-ahead log alone. The connection asks before it opens the file,
// after, and before each transaction; what to do about a refusal (not to open, to drop the
// connection) stays the connection's.

#include <QString>

#include "base/FileIdentity.h"
#include "base/Result.h"

class QSqlDatabase;

namespace kt {

// How long a statement on the embedded file waits for another terminal's lock.
inline constexpr int kBusyTimeoutMs = 5000;

class EmbeddedFileGuard {
 public:
  // Why the file at `path` cannot be opened as the plant database, empty when it may: it must
  // exist (an empty new database would look like a plant without orders) and be a SQLite file.
  static QString RefusalBeforeOpen(const QString& path);

  // Notes which file the connection just opened at `path`; false with the reason when none stands
  // there any more.
  bool NoteOpened(const QString& path, QString* why);
  // Notes the write-ahead log and its index as the open connection uses them.
  void NoteCompanions(const QSqlDatabase& db);
  // Whether the file is sound enough to save into (database/FileSoundness.h); a damaged one is
  // logged when it was read this time, and left so that closing it cannot fold a -wal put back
  // from an older copy into it for good. Failure says why.
  Status CheckSound(QSqlDatabase& db);
  // Why the files at the path are no longer the ones the connection holds (deleted or replaced);
  // empty while they are. `all` false looks at the database file alone.
  QString Change(bool all = true) const;

  // Brings the log into the database file and empties it, without waiting for anyone; notes
  // whether it could not (CheckpointPending).
  bool Checkpoint(const QSqlDatabase& db);
  // A commit's rows wait in PATH-wal for a checkpoint that could not finish yet.
  bool CheckpointPending() const { return checkpointPending_; }

 private:
  struct HeldFile {
    QString suffix;  // appended to the database path: "", "-wal", "-shm"
    FileIdentity identity = FileIdentity();
  };
  // Notes which file stands at the database path with f.suffix now; false when none does.
  bool NoteFileIdentity(HeldFile& f) const;

  QString path_;
  // The embedded database file the connection opened, and its -wal and -shm files when the
  // database runs in WAL mode (absent ones are not watched).
  HeldFile file_{QString()}, wal_{QStringLiteral("-wal")}, shm_{QStringLiteral("-shm")};
  bool checkpointPending_ = false;
};

}  // namespace kt
