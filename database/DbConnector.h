#pragma once
// The one connection of the program to the plant database. The server item of the configuration
// chooses the backend: "sqlite" runs on the embedded SQLite file named by the database item,
// "sqlite-odbc" runs on that same file through unixODBC and the SQLite ODBC driver, any other
// server is the plant's SQL Server reached through unixODBC and the FreeTDS driver.

#include <sys/types.h>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/FileIdentity.h"
#include "database/RecentCache.h"
#include "database/SqlBuilder.h"
#include "database/tsql/TSqlDialect.h"

class QSqlDatabase;
class QThread;
struct sqlite3_stmt;

namespace kt {

enum class DbBackend { EmbeddedSqlite, OdbcSqlite, SqlServer };

// What a connector connects to and how long it waits: copied to a second connector (the outage
// probe's, on its own thread) so that it reaches the same database the same way.
struct DbTarget {
  QString server, user, password, database;
  int loginTimeout = 5;
  int queryTimeout = 15;
  bool operator==(const DbTarget&) const = default;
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
  // Seconds a SQL Server statement or transaction step may wait for the server's answer before
  // it fails ([database] query_timeout_s); applies from the next Connect. FreeTDS cancels the
  // statement then and waits as long again for the server to confirm; a server that answers
  // neither is given up with the connection. The embedded backends keep their busy wait.
  void SetQueryTimeout(int seconds) { queryTimeout_ = seconds; }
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
  // Lets go of the translations and prepared queries kept by statement text. Such a text carries
  // its values: the order board's names its job date and shift, so once the terminal works in
  // another shift the texts kept for the one before never run again, and each board's takes some
  // 80 KB. The queries kept by shape (values bound) and the save's own stay.
  void ForgetStatementTexts();
  // Statement texts kept now, translated or prepared (for measuring).
  int KeptStatementTexts() const { return translations_.Size() + prepared_.Size(); }
  // Opens the connection when it is closed (a statement that ran out of time, a database file
  // that went away, a start without the database): the next statement tries the database again
  // instead of failing for good. Never inside a transaction whose connection was lost: the rest of
  // it would run on a fresh connection, each statement committed on its own.
  bool Reopen();
  // The failure text of a statement the driver refused. A statement that ran out of time closes
  // the connection (the server may still hold its locks and half its batch) and says so: the
  // operations log names the timeout. So does a link the driver found broken.
  QString StatementFailure(const QString& driverText);
  // True from a statement that ran out of time until the next Connect: the database is not
  // answering, and asking it again would only wait as long once more.
  bool TimedOut() const { return timedOut_; }
  // Whether the database answers now: a closed connection is opened afresh, the embedded file at
  // the configured path must still be the one held, and a trivial query must run. Used to tell a
  // database that is away from one that refused a statement.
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
  bool BeginTransaction();
  bool CommitTransaction();
  bool RollbackTransaction();

  // The session's NOCOUNT option as the batches sent on this connection left it (a new
  // connection starts with it off). While it is on, the server sends no row counts: a write's
  // changed rows read as unknown (-1), and the embedded backends keep the same rule.
  bool SessionNoCount() const { return sessionNoCount_; }
  void SetSessionNoCount(bool on) { sessionNoCount_ = on; }

  // Routines stored inside the embedded database (table KT_ROUTINE), read once per connection.
  std::optional<StoredRoutine> FindRoutine(const QString& name);

  // The SQLite text of a T-SQL statement for the embedded backends. The translations of recent
  // statements are kept, keyed by the statement text.
  Translation Translate(const QString& tsql);
  // On the embedded SQLite backend, a query prepared for `sql` and kept for the next run of the
  // same text; nullptr where the text must run unprepared (other backends, a comment Qt would
  // read placeholders in, a text SQLite refuses: running it unprepared reports why).
  QSqlQuery* Prepared(const QString& sql);
  // On the embedded SQLite backend, the SQLite statement prepared for the statement's shape with
  // its values bound, ready to step: statements that differ only in their values (every saved
  // roll) are translated and prepared once. The values are bound in place: step it while
  // `statement` lives, then ReleaseStatement (database/SqliteStatement.h). nullptr where the
  // statement must run as its text: other backends, a statement without values or changed after
  // it was built, a shape whose translation does not carry its values through unchanged.
  sqlite3_stmt* BoundStatement(const SqlStatement& statement);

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
  void LoadRoutines();
  bool RunOnConnection(const QString& sql);
  // What begin and commit share: refused without a connection; on SQL Server the driver's own
  // `step` (transaction or commit) decides. Empty when the embedded backend runs its statement.
  std::optional<bool> ServerTransactionStep(bool (QSqlDatabase::*step)());
  // The SQLite text of a statement's shape with a "?" where each value goes, which value each
  // "?" takes in order, and the query prepared for it. The query lives with its shape: a save
  // finds both with one look-up, and the board and list texts never push it out.
  struct BoundShape {
    QString sql;
    std::vector<int> order;
    QSqlQuery query;
    std::string room;  // the values' ASCII texts while they are bound (BindSqlValue)
  };
  // The query kept in `kept` for `sql`, prepared on first use; nullptr when SQLite refuses the
  // text.
  QSqlQuery* KeptPrepared(const QString& sql, RecentCache<QSqlQuery>& kept);
  // A forward-only query on the connection prepared for `sql`; none when SQLite refuses it.
  std::optional<QSqlQuery> PreparedOnConnection(const QString& sql);
  std::optional<BoundShape> ProveShape(const SqlStatement& statement);
  bool RecordFileIdentity();
  // The write-ahead log and its index as the open connection uses them; called once the
  // connection has read, which is when SQLite opens (or creates) them.
  void RecordCompanionIdentities();
  // Whether the files at the configured path are still the ones the connection holds; `all`
  // false looks at the database file alone. Drops the connection when one is not.
  bool FileStillHeld(bool all = true);
  void DropConnection(const QString& reason);
  void CheckpointLog();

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
  // The embedded database file the connection opened, and its -wal and -shm files when the
  // database runs in WAL mode (absent ones are not watched).
  struct HeldFile {
    QString suffix;  // appended to the database path: "", "-wal", "-shm"
    FileIdentity identity = FileIdentity();
  };
  HeldFile file_{QString()}, wal_{QStringLiteral("-wal")}, shm_{QStringLiteral("-shm")};
  // Notes which file stands at the database path with f.suffix now; false when none does.
  bool NoteFileIdentity(HeldFile& f) const;
  bool sessionNoCount_ = false;
  bool routinesLoaded_ = false;
  QHash<QString, StoredRoutine> routines_;
  // Dropped with the connection: a prepared query must not outlive it.
  RecentCache<Translation> translations_{64};
  RecentCache<QSqlQuery> prepared_{32};
  // The save's own queries, BEGIN, COMMIT and ROLLBACK, kept apart: the board and list texts of
  // every machine pressed would push them out of the cache above, and every save would prepare
  // them again inside the write lock.
  RecentCache<QSqlQuery> pinned_{16};
  // Keyed by the statement shape; empty for a shape that must run as text.
  RecentCache<std::optional<BoundShape>> shapes_{64};
};

}  // namespace kt
