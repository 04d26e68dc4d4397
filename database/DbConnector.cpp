#include "database/DbConnector.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>

#include "database/ServerAddress.h"
#include "database/ServerCollation.h"
#include "database/SqliteStatement.h"

namespace kt {

namespace {

// ODBC connection-string values in braces may hold ';'; a '}' inside is doubled.
QString Braced(const QString& v) {
  QString s = v;
  s.replace(QLatin1Char('}'), QLatin1String("}}"));
  return QLatin1Char('{') + s + QLatin1Char('}');
}

}  // namespace

bool DbTarget::Embedded() const {
  const QString name = server.trimmed().toLower();
  return name == QLatin1String("sqlite") || name == QLatin1String("sqlite-odbc");
}

DbConnector::DbConnector()
    : name_(QStringLiteral("kt-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

DbConnector::~DbConnector() {
  statements_.Clear();
  if (open_) {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isValid()) db.close();
  }
  if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

void DbConnector::SetHomeThread(QThread* home) {
  home_ = home;
  MoveHome();
}

void DbConnector::MoveHome() {
  if (!home_ || !QSqlDatabase::contains(name_)) return;
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  // Invalid here when the driver lives on another thread already.
  if (db.isValid() && db.driver()->thread() != home_) db.driver()->moveToThread(home_);
}

bool DbConnector::Answers() {
  if (!IsOpen() && !Connect()) return false;
  if (!FileStillHeld()) return false;
  if (RunOnConnection(QStringLiteral("SELECT 1"))) return true;
  // A link that died under an open connection is opened afresh on the next try; one that ran out
  // of time is given up as a statement's is, without another word to the server.
  lastError_ = StatementFailure(lastError_);
  if (IsOpen()) DropConnection(lastError_);
  return false;
}

QString DbConnector::TargetText() const {
  const QString server = server_.trimmed().toLower();
  if (server == QLatin1String("sqlite"))
    return QStringLiteral("embedded database %1").arg(database_);
  if (server == QLatin1String("sqlite-odbc"))
    return QStringLiteral("embedded database %1 through ODBC").arg(database_);
  const ServerAddress address = SplitServerAddress(server_);
  return QStringLiteral("SQL Server %1 port %2, database %3, user %4")
      .arg(address.host, address.port, database_, user_);
}

QString DbConnector::SqlServerConnectionString(const QString& server, const QString& user,
                                               const QString& password, const QString& database,
                                               int loginTimeoutSeconds, int queryTimeoutSeconds) {
  const ServerAddress address = SplitServerAddress(server);
  // ClientCharset=UTF-8: Qt's ODBC driver turns its Unicode mode off for FreeTDS, so without it
  // Korean text arrives as '?'. The TDS version stays on 7.4 (SQL Server 2005 and later).
  // Timeout is FreeTDS's own query timeout (its freetds.conf "timeout"): Qt's ODBC driver sets
  // no statement timeout, and without one a statement on a hung server waits for ever. FreeTDS
  // waits that long for the answer, then cancels the statement and waits as long again for the
  // server to confirm the cancel: half the limit each, so a server that answers neither is given
  // up within the whole limit.
  return QStringLiteral(
             "DRIVER={FreeTDS};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;"
             "TDS_Version=7.4;ClientCharset=UTF-8;LoginTimeout=%6;Timeout=%7;")
      .arg(Braced(address.host), address.port, Braced(database), Braced(user), Braced(password))
      .arg(loginTimeoutSeconds)
      .arg(CancelAfterSeconds(queryTimeoutSeconds));
}

int DbConnector::CancelAfterSeconds(int queryTimeoutSeconds) {
  return std::max(1, queryTimeoutSeconds / 2);
}

void DbConnector::Target(const DbTarget& target) {
  if (target == Target()) return;
  if (IsOpen()) DropConnection(QStringLiteral("database target changed"));
  server_ = target.server;
  user_ = target.user;
  password_ = target.password;
  database_ = target.database;
  loginTimeout_ = target.loginTimeout;
  queryTimeout_ = target.queryTimeout;
}

bool DbConnector::Reopen() {
  if (IsOpen()) return true;
  if (inTransaction_) {
    lastError_ = QStringLiteral("database connection lost inside a transaction");
    return false;
  }
  if (server_.trimmed().isEmpty()) {
    lastError_ = QStringLiteral("database not connected");
    return false;
  }
  return Connect();
}

QString DbConnector::StatementFailure(const QString& driverText) {
  if (backend_ != DbBackend::SqlServer) return driverText;
  // FreeTDS's texts for SQLSTATE HYT00 and 08S01; the ODBC driver gives no other sign of them.
  const bool timedOut = driverText.contains(QLatin1String("Timeout expired"), Qt::CaseInsensitive);
  static const char* const kLinkLost[] = {
      "Communication link failure", "Read from the server failed", "Write to the server failed"};
  bool linkLost = false;
  for (const char* text : kLinkLost)
    linkLost = linkLost || driverText.contains(QLatin1String(text), Qt::CaseInsensitive);
  if (!timedOut && !linkLost) return driverText;
  // Qt still holds a connection whose link is gone as open: every later statement would fail at
  // once, even with the server back. Closed here, it is opened again at the next use.
  DropConnection(timedOut
                     ? QStringLiteral("statement timed out after %1 s (query_timeout_s), "
                                      "connection closed: %2")
                           .arg(queryTimeout_)
                           .arg(driverText)
                     : QStringLiteral("connection to the server lost, closed: %1").arg(driverText));
  timedOut_ = timedOut;
  return lastError_;
}

bool DbConnector::Connect() {
  const bool connected = ConnectHere();
  SetOpen(connected && QSqlDatabase::database(name_, false).isOpen());
  MoveHome();
  return connected;
}

void DbConnector::SetOpen(bool open) {
  open_ = open;
  if (open)
    statements_.Open(backend_ == DbBackend::EmbeddedSqlite);
  else
    statements_.Close();
}

bool DbConnector::ConnectHere() {
  open_ = false;
  lastError_.clear();
  timedOut_ = false;
  inTransaction_ = false;
  sessionNoCount_ = false;
  routines_.Forget();
  statements_.Clear();
  if (QSqlDatabase::contains(name_)) {
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }
  if (Target().Embedded()) {
    const bool odbc = server_.trimmed().toLower() == QLatin1String("sqlite-odbc");
    backend_ = odbc ? DbBackend::OdbcSqlite : DbBackend::EmbeddedSqlite;
    QSqlDatabase db = QSqlDatabase::addDatabase(
        odbc ? QStringLiteral("QODBC") : QStringLiteral("QSQLITE"), name_);
    if (!(odbc ? ConnectOdbcSqlite(db) : ConnectSqlite(db))) return false;
    if (const Status sound = file_.CheckSound(db); !sound) {
      lastError_ = sound.error();
      db.close();
      return false;
    }
    file_.NoteCompanions(db);
    return true;
  }
  backend_ = DbBackend::SqlServer;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
  return ConnectSqlServer(db);
}

bool DbConnector::ConnectSqlite(QSqlDatabase& db) {
  if (database_.isEmpty()) {
    lastError_ = QStringLiteral("no database file configured");
    return false;
  }
  db.setDatabaseName(database_);
  db.setConnectOptions(
      QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI=0").arg(kBusyTimeoutMs));
  if (!OpenEmbeddedFile(db)) return false;
  // A committed roll must survive a power cut, and two terminals may share the file.
  QSqlQuery q(db);
  for (const char* pragma :
       {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
    if (!q.exec(QLatin1String(pragma))) {
      lastError_ = q.lastError().text();
      db.close();
      return false;
    }
  }
  return true;
}

bool DbConnector::ConnectOdbcSqlite(QSqlDatabase& db) {
  db.setDatabaseName(QStringLiteral("DRIVER={SQLite3};Database=%1;Timeout=%2;SyncPragma=FULL;")
                         .arg(database_, QString::number(kBusyTimeoutMs)));
  return OpenEmbeddedFile(db);
}

bool DbConnector::OpenEmbeddedFile(QSqlDatabase& db) {
  if (const QString why = EmbeddedFileGuard::RefusalBeforeOpen(database_); !why.isEmpty()) {
    lastError_ = why;
    return false;
  }
  // Keys compare as on the plant's server, or a test would pass on what the server refuses.
  if (!UseServerCollation()) {
    lastError_ = QStringLiteral("the SQLite library refused the server collation");
    return false;
  }
  if (!db.open()) {
    lastError_ = db.lastError().text();
    return false;
  }
  if (!file_.NoteOpened(database_, &lastError_)) {
    db.close();
    return false;
  }
  return true;
}

bool DbConnector::ConnectSqlServer(QSqlDatabase& db) {
  db.setDatabaseName(SqlServerConnectionString(server_.trimmed(), user_, password_, database_,
                                               loginTimeout_, queryTimeout_));
  // Both timeouts, so an unreachable server fails in seconds instead of hanging the terminal.
  db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                           .arg(loginTimeout_));
  if (!db.open()) {
    // The driver's text names the server and the reason, never the connection string.
    lastError_ = db.lastError().text();
    return false;
  }
  return true;
}

bool DbConnector::FileStillHeld(bool all) {
  if (backend_ == DbBackend::SqlServer) return true;
  const QString change = file_.Change(all);
  if (change.isEmpty()) return true;
  DropConnection(change);
  return false;
}

void DbConnector::DropConnection(const QString& reason) {
  {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isValid()) {
      // Whatever this connection still holds went into a file nobody will read again. SQLite
      // would roll it back at the close too; the statement lets the write lock go even while a
      // kept query still holds the closed connection. A SQL Server is told nothing: the
      // connection is dropped because the server did not answer or the link broke, and another
      // word would wait the time limit again. The server rolls back what a closed session left.
      if (db.isOpen() && backend_ != DbBackend::SqlServer)
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
      db.close();
    }
  }
  SetOpen(false);
  lastError_ = reason;
}

bool DbConnector::RunOnConnection(const QString& sql) {
  // BEGIN, COMMIT and ROLLBACK of every save: kept prepared like the statements between them.
  if (const QSqlQuery* kept = statements_.Pinned(sql)) {
    if (sqlite3_stmt* statement = StatementOf(*kept)) {
      sqlite3_reset(statement);
      const int rc = sqlite3_step(statement);
      if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        sqlite3_reset(statement);
        return true;
      }
      lastError_ = FailedStepText(statement, rc);
      return false;
    }
  }
  QSqlQuery q(QSqlDatabase::database(name_, false));
  if (!q.exec(sql)) {
    lastError_ = q.lastError().text();
    return false;
  }
  q.finish();
  return true;
}

std::optional<bool> DbConnector::ServerTransactionStep(bool (QSqlDatabase::*step)()) {
  lastError_.clear();
  if (!IsOpen()) {
    lastError_ = QStringLiteral("database not connected");
    return false;
  }
  if (backend_ != DbBackend::SqlServer) return std::nullopt;
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  if ((db.*step)()) return true;
  lastError_ = StatementFailure(db.lastError().text());
  return false;
}

bool DbConnector::BeginTransaction() {
  inTransaction_ = BeginTransactionStep();
  return inTransaction_;
}

bool DbConnector::BeginTransactionStep() {
  if (!Reopen()) {
    if (!server_.trimmed().isEmpty())
      lastError_ = QStringLiteral("database not connected: ") + lastError_;
    return false;
  }
  if (const std::optional<bool> done = ServerTransactionStep(&QSqlDatabase::transaction))
    return *done;
  // The database file alone. Nothing a transaction writes counts as stored before its commit,
  // and the commit looks at all three files again before it may run: a log or index replaced now
  // still fails the transaction there, with nothing of it stored. This look only spares the work
  // of a transaction on a file that is gone already.
  if (!FileStillHeld(false)) return false;
  // A deferred BEGIN would take the write lock only at the first write, after the roll number
  // re-check has read: SQLite refuses such an upgrade at once, without waiting, when another
  // terminal holds the lock. Asking for it here lets the busy timeout apply. Both embedded
  // backends keep their driver in auto-commit mode, so the statement alone opens the transaction.
  return RunOnConnection(QStringLiteral("BEGIN IMMEDIATE"));
}

bool DbConnector::CommitTransaction() {
  inTransaction_ = false;
  if (const std::optional<bool> done = ServerTransactionStep(&QSqlDatabase::commit)) return *done;
  // The file may have gone while the rows were written: a commit into it would be a roll
  // reported as saved that nobody ever sees.
  if (!FileStillHeld()) return false;
  if (RunOnConnection(QStringLiteral("COMMIT"))) {
    file_.Checkpoint(QSqlDatabase::database(name_, false));
    return true;
  }
  const QString why = lastError_;
  RunOnConnection(QStringLiteral("ROLLBACK"));
  lastError_ = why;
  return false;
}

bool DbConnector::CheckpointIfPending() {
  if (!file_.CheckpointPending()) return true;
  if (inTransaction_ || !IsOpen()) return false;
  return file_.Checkpoint(QSqlDatabase::database(name_, false));
}

bool DbConnector::RollbackTransaction() {
  inTransaction_ = false;
  // A connection closed for a statement out of time or a broken link sends nothing more: the
  // server rolls the transaction back with the session.
  if (!IsOpen()) return false;
  if (backend_ != DbBackend::SqlServer) return RunOnConnection(QStringLiteral("ROLLBACK"));
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  if (db.rollback()) return true;
  // A rollback the server did not answer in time leaves no connection to use either.
  lastError_ = StatementFailure(db.lastError().text());
  return false;
}

}  // namespace kt
