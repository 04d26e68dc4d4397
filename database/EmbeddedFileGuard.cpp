#include "database/EmbeddedFileGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <sys/stat.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "base/OperationsLog.h"
#include "database/FileSoundness.h"
#include "database/SqliteStatement.h"

namespace kt {

namespace {

// Why the file at `path` cannot be an SQLite database, empty when it may be one. An empty file (or
// a device such as /dev/zero) would be taken for a new database and rewritten into an empty one
// by the first statement, and the terminal would run on a plant without tables. Looked at without
// opening a FIFO put at the path (which could hang the start), and read through SQLite rather
// than a descriptor of its own: closing any descriptor of a file drops every lock the process
// holds on it (POSIX), so a second connection's look (the outage probe's, --check's) would leave
// the first one unlocked, and another program closing the file would then checkpoint and remove
// the log under it. SQLite keeps its descriptors of a file open while any connection holds a lock.
QString NotADatabaseReason(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (::stat(name.constData(), &st) != 0)
    return QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(strerror(errno)));
  if (!S_ISREG(st.st_mode)) return QStringLiteral("not a regular file");
  if (st.st_size == 0) return QStringLiteral("the file is empty");
  sqlite3* db = nullptr;
  // Read and write as the connection will (no create): a read-only one cannot open a log that
  // is not there yet.
  int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    // A look only: as the last connection to close it would fold the -wal into the file before
    // the file is checked, for good when that -wal is an older copy put back.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  }
  QString why;
  if (rc == SQLITE_NOTADB)
    why = QStringLiteral("the file is no SQLite database");
  else if (rc != SQLITE_OK)
    why = QStringLiteral("cannot be read: %1")
              .arg(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
  sqlite3_close(db);
  return why;
}

}  // namespace

QString EmbeddedFileGuard::RefusalBeforeOpen(const QString& path) {
  if (!QFileInfo::exists(path)) return QStringLiteral("database file not found: %1").arg(path);
  if (const QString why = NotADatabaseReason(path); !why.isEmpty())
    return QStringLiteral("not a database file: %1 (%2)").arg(path, why);
  return QString();
}

bool EmbeddedFileGuard::NoteFileIdentity(HeldFile& f) const {
  f.identity = FileIdentity(path_ + f.suffix);
  return f.identity.Note();
}

bool EmbeddedFileGuard::NoteOpened(const QString& path, QString* why) {
  path_ = path;
  wal_.identity.Forget();
  shm_.identity.Forget();
  if (NoteFileIdentity(file_)) return true;
  *why = QStringLiteral("database file not found: %1").arg(path);
  return false;
}

void EmbeddedFileGuard::NoteCompanions(const QSqlDatabase& db) {
  // A read makes SQLite open the log and index of a WAL database (creating them when missing);
  // SQLite itself removes them only when the last connection closes, and this one stays open.
  QSqlQuery(db).exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
  for (HeldFile* f : {&wal_, &shm_}) NoteFileIdentity(*f);
}

Status EmbeddedFileGuard::CheckSound(QSqlDatabase& db) {
  // A damaged file takes no roll: whatever is saved into it may be lost with what is already.
  bool checked = false;
  const Status sound = CheckEmbeddedFile(db, path_, &checked);
  if (sound) return sound;
  if (checked) LogDatabaseFileDamaged(path_, sound.error());
  // Closing the last connection would fold the -wal into the file for good; left apart, a -wal
  // put back from an older copy can still be moved away and the file is whole again.
  if (sqlite3* connection = ConnectionOf(db))
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
  return Status::Failure(QStringLiteral("database file damaged: %1: %2").arg(path_, sound.error()));
}

QString EmbeddedFileGuard::Change(bool all) const {
  for (const HeldFile* f : {&file_, &wal_, &shm_}) {
    if (!f->identity.Known()) continue;
    switch (f->identity.Compare()) {
      case FileIdentity::Change::Deleted:
        return QStringLiteral("database file deleted: %1").arg(f->identity.Path());
      case FileIdentity::Change::Replaced:
        return QStringLiteral("database file replaced: %1").arg(f->identity.Path());
      case FileIdentity::Change::Same:
        break;
    }
    if (!all) break;
  }
  return QString();
}

bool EmbeddedFileGuard::Checkpoint(const QSqlDatabase& db) {
  // SQLite brings the log into the file only now and then: until it does, committed rolls live in
  // PATH-wal alone, and a log removed (or replaced by an older copy) takes them along. TRUNCATE
  // also empties the log, so no older copy of it holds anything the file lacks. A checkpoint that
  // cannot finish (another process reading an older state of the file) leaves the roll in the
  // log, committed as before: the commit stands either way, and the checkpoint is tried again
  // after the next commit and while the terminal is idle. Waiting here instead (the busy timeout)
  // cost every save 5 s of frozen window while a backup or a report tool held a read open.
  bool done = false;
  if (db.driverName() == QLatin1String("QSQLITE")) {
    // A TRUNCATE checkpoint calls the busy handler while the writer's lock or a reader is in its
    // way; with none it does what it can without waiting (as PASSIVE) and reports SQLITE_BUSY.
    if (sqlite3* connection = ConnectionOf(db)) {
      sqlite3_busy_timeout(connection, 0);
      done = sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                       nullptr) == SQLITE_OK;
      sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    }
  } else {
    // Through the ODBC driver the same by statements; the busy wait it is given back is SQLite's
    // own, as long as the driver's. The checkpoint's first column is 1 when it could not finish.
    QSqlQuery q(db);
    done = q.exec(QStringLiteral("PRAGMA busy_timeout=0")) &&
           q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && q.next() &&
           q.value(0).toInt() == 0;
    q.finish();
    q.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kBusyTimeoutMs));
  }
  checkpointPending_ = !done;
  return done;
}

}  // namespace kt
