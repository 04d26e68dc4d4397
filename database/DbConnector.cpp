#include "database/DbConnector.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QFileInfo>

#include "database/ServerAddress.h"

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
  {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isValid()) db.close();
  }
  if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

bool DbConnector::IsOpen() const {
  return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

QString DbConnector::SqlServerConnectionString(const QString& server, const QString& user,
                                               const QString& password, const QString& database,
                                               int loginTimeoutSeconds) {
  const ServerAddress address = SplitServerAddress(server);
  // ClientCharset=UTF-8: Qt's ODBC driver turns its Unicode mode off for FreeTDS, so without it
  // Korean text arrives as '?'. The TDS version stays on 7.4 (SQL Server 2005 and later).
  return QStringLiteral("DRIVER={FreeTDS};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;"
                        "TDS_Version=7.4;ClientCharset=UTF-8;LoginTimeout=%6;")
      .arg(Braced(address.host), address.port, Braced(database), Braced(user), Braced(password))
      .arg(loginTimeoutSeconds);
}

bool DbConnector::Connect() {
  lastError_.clear();
  routinesLoaded_ = false;
  routines_.clear();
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
  // The file must exist: an empty new database would look like a plant without orders.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI=0"));
  if (!QFileInfo::exists(database_)) {
    lastError_ = QStringLiteral("database file not found: %1").arg(database_);
    return false;
  }
  if (!db.open()) {
    lastError_ = db.lastError().text();
    return false;
  }
  // A committed roll must survive a power cut, and two terminals may share the file.
  QSqlQuery q(db);
  for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                             "PRAGMA foreign_keys=ON"}) {
    if (!q.exec(QLatin1String(pragma))) {
      lastError_ = q.lastError().text();
      db.close();
      return false;
    }
  }
  return true;
}

bool DbConnector::ConnectOdbcSqlite(QSqlDatabase& db) {
  if (!QFileInfo::exists(database_)) {
    lastError_ = QStringLiteral("database file not found: %1").arg(database_);
    return false;
  }
  db.setDatabaseName(QStringLiteral("DRIVER={SQLite3};Database=%1;Timeout=5000;SyncPragma=FULL;")
                         .arg(database_));
  if (!db.open()) {
    lastError_ = db.lastError().text();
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

}  // namespace kt
