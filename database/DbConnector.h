#pragma once
// The one connection of the program to the plant database. The server item of the configuration
// chooses the backend: "sqlite" runs on the embedded SQLite file named by the database item,
// "sqlite-odbc" runs on that same file through unixODBC and the SQLite ODBC driver, any other
// server is the plant's SQL Server reached through unixODBC and the FreeTDS driver.
//
// The connector connects, reconnects and runs the transactions; what it keeps of the statements
// it ran (StatementCache), the guard over the embedded file (EmbeddedFileGuard) and the routines
// stored in it (StoredRoutines) are jobs of their own that it holds for its connection.

#include <QString>
#include <algorithm>
#include <atomic>
#include <optional>

#include "database/EmbeddedFileGuard.h"
#include "database/StatementCache.h"
#include "database/StoredRoutines.h"

class QSqlDatabase;
class QThread;

namespace kt {

enum class DbBackend { EmbeddedSqlite, OdbcSqlite, SqlServer };

// The statement limit of the outage probe's question (seconds). A probe stuck in a statement on
// a server that hung holds back the replay by as long as it waits once the server is back, and
// a healthy server answers SELECT 1 in far less.
inline constexpr int kProbeQueryTimeoutSeconds = 2;

// What a connector connects to and how long it waits: copied to a second connector (the outage
// probe's, on its own thread) so that it reaches the same database the same way.
struct DbTarget {
  QString server, user, password, database;
  int loginTimeout = 5;
  int queryTimeout = 15;
  bool operator==(const DbTarget&) const = default;
  // The embedded file ("sqlite", "sqlite-odbc"), not a SQL Server.
  bool Embedded() const;
  // The same database with the probe's statement limit (never longer than this one's).
  DbTarget ForProbe() const {
    DbTarget probe = *this;
    probe.queryTimeout = std::min(queryTimeout, kProbeQueryTimeoutSeconds);
    return probe;
  }
};

class DbConnector {
 public:
  DbConnector();
  ~DbConnector();
  DbConnector(const DbConnector&) = delete;
  DbConnector& operator=(const DbConnector&) = delete;

  void UserID(const QString& v) { user_ = v; }
  void Password(const QString& v) { password_ = v; }
  void Database(const QString& v) { database_ = v; }
  void Server(const QString& v) { server_ = v; }

  // Seconds the SQL Server login may take before the terminal gives up (not used by SQLite).
  void SetLoginTimeout(int seconds) { loginTimeout_ = seconds; }
  // Seconds a SQL Server statement or transaction step may keep the terminal waiting for the
  // server's answer ([database] query_timeout_s); applies from the next Connect. FreeTDS cancels
  // the statement after half of it and waits the other half for the server to confirm; a server
  // that answers neither is given up with the connection (2 s for a limit of 1: FreeTDS counts
  // whole seconds). The embedded backends keep their busy wait.
  void SetQueryTimeout(int seconds) { queryTimeout_ = seconds; }
  // After how many seconds of a statement limit FreeTDS cancels the statement: half of it.
  static int CancelAfterSeconds(int queryTimeoutSeconds);
  int QueryTimeout() const { return queryTimeout_; }

  DbTarget Target() const {
    return {server_, user_, password_, database_, loginTimeout_, queryTimeout_};
  }
  // Takes another target; an open connection to a different one is closed (opened at next use).
  void Target(const DbTarget& target);

  bool Connect();
  // Whether the connection is open; asked from any thread (the window asks while the database
  // thread owns the connection).
  bool IsOpen() const { return open_.load(); }
  // The thread that runs this connector's statements (Qt lets a connection be used only on the
  // thread holding its driver). The open connection moves there now, and one opened later on
  // another thread moves there once open. Called on the thread that holds the connection.
  void SetHomeThread(QThread* home);
  // What the embedded backends keep of the statements run on this connection.
  StatementCache& Statements() { return statements_; }
  // The routines stored inside the embedded database (table KT_ROUTINE).
  StoredRoutines& Routines() { return routines_; }
  // Opens the connection when it is closed (a statement that ran out of time, a database file
  // that went away, a start without the database): the next statement tries the database again
  // instead of failing for good. Never inside a transaction whose connection was lost: the rest of
  // it would run on a fresh connection, each statement committed on its own.
  bool Reopen();
  // The failure text of a statement the driver refused. A statement that ran out of time closes
  // the connection (the server may still hold its locks and half its batch) and says so: the
  // operations log names the timeout. So does a link the driver found broken. Nothing more is
  // sent on such a connection, no ROLLBACK either: the server rolls back what a closed session
  // left, and a server that did not answer would only make another word wait the limit again.
  QString StatementFailure(const QString& driverText);
  // True from a statement that ran out of time until the next Connect: the database is not
  // answering, and asking it again would only wait as long once more.
  bool TimedOut() const { return timedOut_; }
  // Whether the database answers now: a closed connection is opened afresh, the embedded file at
  // the configured path must still be the one held, and a trivial query must run. Used to tell a
  // database that is away from one that refused a statement. A question that fails closes the
  // connection without another word to the server (TimedOut says whether it ran out of time).
  bool Answers();
  // Qt SQL connection name of the open connection, handed to each DbRecordset.
  QString Connection() const { return name_; }
  DbBackend Backend() const { return backend_; }
  bool TranslatesTSql() const { return backend_ != DbBackend::SqlServer; }
  // Why Connect or the last transaction call failed; never holds the password.
  QString LastError() const { return lastError_; }
  // What Connect reaches for, as plant IT names it: "SQL Server HOST port PORT, database D,
  // user U" or "embedded database PATH". Never the password.
  QString TargetText() const;

  // Write transactions. On the embedded backends the write lock is taken when the transaction
  // begins (BEGIN IMMEDIATE): a second terminal on the same file then waits up to the busy
  // timeout instead of being refused when its first read would turn into a write. Before the
  // commit the files at the configured path must still be the files the connection holds, the
  // database and its write-ahead log and shared-memory index (PATH-wal, PATH-shm): rows written
  // into a deleted or replaced file would vanish with it (in WAL mode every row since the last
  // checkpoint lives in PATH-wal), so the connection is closed instead and the transaction
  // fails; its next use opens it afresh (Reopen). The begin refuses a database file already
  // gone the same way. After each commit on the embedded backends the log is brought into the
  // database file and emptied (a checkpoint), so a committed roll never lives in PATH-wal alone.
  // The checkpoint never waits: while another process reads an older state of the file (a
  // backup, a report tool, the sqlite3 shell) it cannot finish, and the commit's rows stay in
  // PATH-wal until a later checkpoint finishes, tried after every commit and by
  // CheckpointIfPending. The commit stands either way.
  bool BeginTransaction();
  bool CommitTransaction();
  bool RollbackTransaction();

  // Tries again the checkpoint a commit left unfinished because a reader held the log; true when
  // none is left (always on SQL Server). Never waits for the reader, never opens a closed
  // connection and does nothing inside a transaction: cheap enough to call every few seconds
  // while the terminal is idle, so that committed rolls stay in PATH-wal alone no longer than
  // the reader holds it plus that interval, even when no roll is saved after it lets go.
  bool CheckpointIfPending();
  // A commit's rows wait in PATH-wal for a checkpoint that could not finish yet.
  bool CheckpointPending() const { return file_.CheckpointPending(); }

  // The session's NOCOUNT option as the batches sent on this connection left it (a new
  // connection starts with it off). While it is on, the server sends no row counts: a write's
  // changed rows read as unknown (-1), and the embedded backends keep the same rule.
  bool SessionNoCount() const { return sessionNoCount_; }
  void SetSessionNoCount(bool on) { sessionNoCount_ = on; }

  // The FreeTDS connection string for a SQL Server; public so its form can be checked.
  static QString SqlServerConnectionString(const QString& server, const QString& user,
                                           const QString& password, const QString& database,
                                           int loginTimeoutSeconds, int queryTimeoutSeconds);

 private:
  bool ConnectHere();
  bool BeginTransactionStep();
  bool ConnectSqlite(QSqlDatabase& db);
  bool ConnectOdbcSqlite(QSqlDatabase& db);
  // Opens the embedded file, which must exist, and notes which file it is (device and inode).
  bool OpenEmbeddedFile(QSqlDatabase& db);
  bool ConnectSqlServer(QSqlDatabase& db);
  bool RunOnConnection(const QString& sql);
  // What begin and commit share: refused without a connection; on SQL Server the driver's own
  // `step` (transaction or commit) decides. Empty when the embedded backend runs its statement.
  std::optional<bool> ServerTransactionStep(bool (QSqlDatabase::*step)());
  // Whether the files at the configured path are still the ones the connection holds; `all`
  // false looks at the database file alone. Drops the connection when one is not.
  bool FileStillHeld(bool all = true);
  void DropConnection(const QString& reason);
  // Notes whether the connection is open; only an open one has statements prepared for it.
  void SetOpen(bool open);

  QString server_, user_, password_, database_;
  int loginTimeout_ = 5;
  int queryTimeout_ = 15;
  bool inTransaction_ = false;
  bool timedOut_ = false;
  QString name_;
  std::atomic<bool> open_{false};
  QThread* home_ = nullptr;  // none: the connection stays where it was opened
  // Sends the open connection's driver to home_ when it is elsewhere and here.
  void MoveHome();
  DbBackend backend_ = DbBackend::SqlServer;
  QString lastError_;
  bool sessionNoCount_ = false;
  // Declared in this order: the statements translate with the routines, and both read through the
  // connection named name_.
  StoredRoutines routines_{name_};
  StatementCache statements_{name_, routines_};
  EmbeddedFileGuard file_;
};

}  // namespace kt
