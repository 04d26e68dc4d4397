#include "database/DbConnector.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <sys/stat.h>

#include "database/ServerAddress.h"
#include "database/tsql/TSqlTokens.h"

namespace kt {

namespace {

// ODBC connection-string values in braces may hold ';'; a '}' inside is doubled.
QString Braced(const QString& v) {
  QString s = v;
  s.replace(QLatin1Char('}'), QLatin1String("}}"));
  return QLatin1Char('{') + s + QLatin1Char('}');
}

}  // namespace

DbConnector::DbConnector()
    : name_(QStringLiteral("kt-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

DbConnector::~DbConnector() {
  prepared_.Clear();
  {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isValid()) db.close();
  }
  if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

bool DbConnector::IsOpen() const {
  return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

bool DbConnector::Answers() {
  if (!IsOpen() && !Connect()) return false;
  if (!FileStillHeld()) return false;
  if (RunOnConnection(QStringLiteral("SELECT 1"))) return true;
  // A link that died under an open connection is opened afresh on the next try.
  DropConnection(lastError_);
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
                                               int loginTimeoutSeconds) {
  const ServerAddress address = SplitServerAddress(server);
  // ClientCharset=UTF-8: Qt's ODBC driver turns its Unicode mode off for FreeTDS, so without it
  // Korean text arrives as '?'. The TDS version stays on 7.4 (SQL Server 2005 and later).
  return QStringLiteral(
             "DRIVER={FreeTDS};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;"
             "TDS_Version=7.4;ClientCharset=UTF-8;LoginTimeout=%6;")
      .arg(Braced(address.host), address.port, Braced(database), Braced(user), Braced(password))
      .arg(loginTimeoutSeconds);
}

bool DbConnector::Connect() {
  lastError_.clear();
  routinesLoaded_ = false;
  routines_.clear();
  translations_.Clear();
  prepared_.Clear();
  if (QSqlDatabase::contains(name_)) {
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }
  const QString server = server_.trimmed().toLower();
  if (server == QLatin1String("sqlite")) {
    backend_ = DbBackend::EmbeddedSqlite;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    return ConnectSqlite(db);
  }
  if (server == QLatin1String("sqlite-odbc")) {
    backend_ = DbBackend::OdbcSqlite;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
    return ConnectOdbcSqlite(db);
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
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI=0"));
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
  db.setDatabaseName(
      QStringLiteral("DRIVER={SQLite3};Database=%1;Timeout=5000;SyncPragma=FULL;").arg(database_));
  return OpenEmbeddedFile(db);
}

bool DbConnector::OpenEmbeddedFile(QSqlDatabase& db) {
  // The file must exist: an empty new database would look like a plant without orders.
  if (!QFileInfo::exists(database_)) {
    lastError_ = QStringLiteral("database file not found: %1").arg(database_);
    return false;
  }
  if (!db.open()) {
    lastError_ = db.lastError().text();
    return false;
  }
  if (!RecordFileIdentity()) {
    db.close();
    return false;
  }
  return true;
}

bool DbConnector::ConnectSqlServer(QSqlDatabase& db) {
  db.setDatabaseName(
      SqlServerConnectionString(server_.trimmed(), user_, password_, database_, loginTimeout_));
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

bool DbConnector::RecordFileIdentity() {
  struct stat st {};
  if (::stat(QFile::encodeName(database_).constData(), &st) != 0) {
    lastError_ = QStringLiteral("database file not found: %1").arg(database_);
    return false;
  }
  fileDevice_ = st.st_dev;
  fileInode_ = st.st_ino;
  return true;
}

bool DbConnector::FileStillHeld() {
  if (backend_ == DbBackend::SqlServer) return true;
  struct stat st {};
  if (::stat(QFile::encodeName(database_).constData(), &st) != 0) {
    DropConnection(QStringLiteral("database file deleted: %1").arg(database_));
    return false;
  }
  if (st.st_dev != fileDevice_ || st.st_ino != fileInode_) {
    DropConnection(QStringLiteral("database file replaced: %1").arg(database_));
    return false;
  }
  return true;
}

void DbConnector::DropConnection(const QString& reason) {
  {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isValid()) {
      // Whatever this connection still holds went into a file nobody will read again.
      if (db.isOpen()) QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
      db.close();
    }
  }
  lastError_ = reason;
}

bool DbConnector::RunOnConnection(const QString& sql) {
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
  lastError_ = db.lastError().text();
  return false;
}

bool DbConnector::BeginTransaction() {
  if (const std::optional<bool> done = ServerTransactionStep(&QSqlDatabase::transaction))
    return *done;
  if (!FileStillHeld()) return false;
  // A deferred BEGIN would take the write lock only at the first write, after the roll number
  // re-check has read: SQLite refuses such an upgrade at once, without waiting, when another
  // terminal holds the lock. Asking for it here lets the busy timeout apply. Both embedded
  // backends keep their driver in auto-commit mode, so the statement alone opens the transaction.
  return RunOnConnection(QStringLiteral("BEGIN IMMEDIATE"));
}

bool DbConnector::CommitTransaction() {
  if (const std::optional<bool> done = ServerTransactionStep(&QSqlDatabase::commit)) return *done;
  // The file may have gone while the rows were written: a commit into it would be a roll
  // reported as saved that nobody ever sees.
  if (!FileStillHeld()) return false;
  if (RunOnConnection(QStringLiteral("COMMIT"))) return true;
  const QString why = lastError_;
  RunOnConnection(QStringLiteral("ROLLBACK"));
  lastError_ = why;
  return false;
}

bool DbConnector::RollbackTransaction() {
  if (!IsOpen()) return false;
  if (backend_ == DbBackend::SqlServer) return QSqlDatabase::database(name_, false).rollback();
  return RunOnConnection(QStringLiteral("ROLLBACK"));
}

void DbConnector::LoadRoutines() {
  routinesLoaded_ = true;
  if (!IsOpen()) return;
  QSqlQuery q(QSqlDatabase::database(name_, false));
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT NAME, KIND, PARAMS, BODY FROM KT_ROUTINE"))) return;
  while (q.next()) {
    StoredRoutine r;
    r.name = q.value(0).toString().trimmed().toUpper();
    r.kind = q.value(1).toString().trimmed().toUpper();
    for (const QString& p : q.value(2).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
      r.params << p.trimmed();
    r.body = q.value(3).toString();
    routines_.insert(r.name, r);
  }
}

std::optional<StoredRoutine> DbConnector::FindRoutine(const QString& name) {
  if (!routinesLoaded_) LoadRoutines();
  QString key = name.trimmed().toUpper();
  if (key.startsWith(QLatin1String("DBO."))) key = key.mid(4);
  const auto it = routines_.constFind(key);
  if (it == routines_.constEnd()) return std::nullopt;
  return *it;
}

Translation DbConnector::Translate(const QString& tsql) {
  if (const Translation* kept = translations_.Find(tsql)) return *kept;
  const Translation t =
      TranslateTSqlForSqlite(tsql, [this](const QString& name) { return FindRoutine(name); });
  // A refused statement is refused again quickly enough; only what runs is worth keeping.
  if (t.ok) translations_.Insert(tsql, t);
  return t;
}

QSqlQuery* DbConnector::Prepared(const QString& sql) {
  if (backend_ != DbBackend::EmbeddedSqlite || !IsOpen()) return nullptr;
  if (QSqlQuery* kept = prepared_.Find(sql)) return kept;
  // Qt reads ":name" and "?" outside quotes as placeholders, also inside comments; the statement
  // tokens show that nothing but string literals and names can hold them here.
  std::vector<tsql::Token> tokens;
  QString error;
  if (!tsql::Tokenize(sql, tokens, error)) return nullptr;
  for (const tsql::Token& t : tokens)
    if (t.kind == tsql::Tk::Comment) return nullptr;
  QSqlQuery q(QSqlDatabase::database(name_, false));
  q.setForwardOnly(true);
  if (!q.prepare(sql)) return nullptr;
  return &prepared_.Insert(sql, std::move(q));
}

}  // namespace kt
