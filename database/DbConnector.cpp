#include "database/DbConnector.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <sys/stat.h>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/OperationsLog.h"
#include "database/FileSoundness.h"
#include "database/ServerAddress.h"
#include "database/ServerCollation.h"
#include "database/SqliteStatement.h"
#include "database/tsql/TSqlTokens.h"

namespace kt {

namespace {

// How long a statement on the embedded file waits for another terminal's lock.
constexpr int kBusyTimeoutMs = 5000;

// ODBC connection-string values in braces may hold ';'; a '}' inside is doubled.
QString Braced(const QString& v) {
  QString s = v;
  s.replace(QLatin1Char('}'), QLatin1String("}}"));
  return QLatin1Char('{') + s + QLatin1Char('}');
}

// The value a stand-in token of a translated shape stands for; -1 when the token is none.
int StandInIndex(const tsql::Token& token, const std::vector<SqlValue>& values) {
  QString text = token.text;
  if (token.kind == tsql::Tk::Str) {
    if (text.size() < 4 || !text.startsWith(QLatin1String("'\x01")) ||
        !text.endsWith(QLatin1String("\x01'")))
      return -1;
    text = text.mid(2, text.size() - 4);
  } else if (token.kind == tsql::Tk::Num) {
    const QString prefix = SqlValueStandIn(0, true).left(8);
    if (!text.startsWith(prefix)) return -1;
    text = text.mid(prefix.size());
  } else {
    return -1;
  }
  bool ok = false;
  const int index = text.toInt(&ok);
  if (!ok || index < 0 || index >= static_cast<int>(values.size()) ||
      token.text != (values[index].number
                         ? SqlValueStandIn(index, true)
                         : QLatin1Char('\'') + SqlValueStandIn(index, false) + QLatin1Char('\'')))
    return -1;
  return index;
}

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
    sqlite3_busy_timeout(db, 5000);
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

bool DbTarget::Embedded() const {
  const QString name = server.trimmed().toLower();
  return name == QLatin1String("sqlite") || name == QLatin1String("sqlite-odbc");
}

DbConnector::DbConnector()
    : name_(QStringLiteral("kt-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

DbConnector::~DbConnector() {
  prepared_.Clear();
  pinned_.Clear();
  shapes_.Clear();
  if (open_) {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isValid()) db.close();
  }
  if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

void DbConnector::ForgetStatementTexts() {
  translations_.Clear();
  prepared_.Clear();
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
  open_ = connected && QSqlDatabase::database(name_, false).isOpen();
  MoveHome();
  return connected;
}

bool DbConnector::ConnectHere() {
  open_ = false;
  lastError_.clear();
  timedOut_ = false;
  inTransaction_ = false;
  sessionNoCount_ = false;
  routinesLoaded_ = false;
  routines_.clear();
  translations_.Clear();
  prepared_.Clear();
  pinned_.Clear();
  shapes_.Clear();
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
    // A damaged file takes no roll: whatever is saved into it may be lost with what is already.
    bool checked = false;
    if (const Status sound = CheckEmbeddedFile(db, database_, &checked); !sound) {
      lastError_ = QStringLiteral("database file damaged: %1: %2").arg(database_, sound.error());
      if (checked) LogDatabaseFileDamaged(database_, sound.error());
      // Closing the last connection would fold the -wal into the file for good; left apart, a
      // -wal put back from an older copy can still be moved away and the file is whole again.
      if (sqlite3* connection = backend_ == DbBackend::EmbeddedSqlite ? ConnectionOf(db) : nullptr)
        sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1,
                          static_cast<int*>(nullptr));
      db.close();
      return false;
    }
    RecordCompanionIdentities();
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
  // The file must exist: an empty new database would look like a plant without orders.
  if (!QFileInfo::exists(database_)) {
    lastError_ = QStringLiteral("database file not found: %1").arg(database_);
    return false;
  }
  if (const QString why = NotADatabaseReason(database_); !why.isEmpty()) {
    lastError_ = QStringLiteral("not a database file: %1 (%2)").arg(database_, why);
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
  if (!RecordFileIdentity()) {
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

bool DbConnector::NoteFileIdentity(HeldFile& f) const {
  f.identity = FileIdentity(database_ + f.suffix);
  return f.identity.Note();
}

bool DbConnector::RecordFileIdentity() {
  wal_.identity.Forget();
  shm_.identity.Forget();
  if (!NoteFileIdentity(file_)) {
    lastError_ = QStringLiteral("database file not found: %1").arg(database_);
    return false;
  }
  return true;
}

void DbConnector::RecordCompanionIdentities() {
  // A read makes SQLite open the log and index of a WAL database (creating them when missing);
  // SQLite itself removes them only when the last connection closes, and this one stays open.
  QSqlQuery(QSqlDatabase::database(name_, false))
      .exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
  for (HeldFile* f : {&wal_, &shm_}) NoteFileIdentity(*f);
}

bool DbConnector::FileStillHeld(bool all) {
  if (backend_ == DbBackend::SqlServer) return true;
  for (const HeldFile* f : {&file_, &wal_, &shm_}) {
    if (!f->identity.Known()) continue;
    switch (f->identity.Compare()) {
      case FileIdentity::Change::Deleted:
        DropConnection(QStringLiteral("database file deleted: %1").arg(f->identity.Path()));
        return false;
      case FileIdentity::Change::Replaced:
        DropConnection(QStringLiteral("database file replaced: %1").arg(f->identity.Path()));
        return false;
      case FileIdentity::Change::Same:
        break;
    }
    if (!all) break;
  }
  return true;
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
  open_ = false;
  lastError_ = reason;
}

bool DbConnector::RunOnConnection(const QString& sql) {
  // BEGIN, COMMIT and ROLLBACK of every save: kept prepared like the statements between them.
  if (backend_ == DbBackend::EmbeddedSqlite) {
    const QSqlQuery* kept = KeptPrepared(sql, pinned_);
    if (sqlite3_stmt* statement = kept ? StatementOf(*kept) : nullptr) {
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
    CheckpointLog();
    return true;
  }
  const QString why = lastError_;
  RunOnConnection(QStringLiteral("ROLLBACK"));
  lastError_ = why;
  return false;
}

bool DbConnector::CheckpointLog() {
  // SQLite brings the log into the file only now and then: until it does, committed rolls live in
  // PATH-wal alone, and a log removed (or replaced by an older copy) takes them along. TRUNCATE
  // also empties the log, so no older copy of it holds anything the file lacks. A checkpoint that
  // cannot finish (another process reading an older state of the file) leaves the roll in the
  // log, committed as before: the commit stands either way, and the checkpoint is tried again
  // after the next commit and by CheckpointIfPending. Waiting here instead (the busy timeout)
  // cost every save 5 s of frozen window while a backup or a report tool held a read open.
  const QString commitError = lastError_;
  checkpointPending_ = !CheckpointWithoutWaiting();
  lastError_ = commitError;
  return !checkpointPending_;
}

bool DbConnector::CheckpointWithoutWaiting() {
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  // A TRUNCATE checkpoint calls the busy handler while the writer's lock or a reader is in its
  // way; with none it does what it can without waiting (as PASSIVE) and reports SQLITE_BUSY.
  if (backend_ == DbBackend::EmbeddedSqlite) {
    sqlite3* connection = ConnectionOf(db);
    if (!connection) return false;
    sqlite3_busy_timeout(connection, 0);
    const int rc = sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                             nullptr, nullptr);
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    return rc == SQLITE_OK;
  }
  // Through the ODBC driver the same by statements; the busy wait it is given back is SQLite's
  // own, as long as the driver's. The checkpoint's first column is 1 when it could not finish.
  QSqlQuery q(db);
  const bool done = q.exec(QStringLiteral("PRAGMA busy_timeout=0")) &&
                    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && q.next() &&
                    q.value(0).toInt() == 0;
  q.finish();
  q.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kBusyTimeoutMs));
  return done;
}

bool DbConnector::CheckpointIfPending() {
  if (!checkpointPending_) return true;
  if (inTransaction_ || !IsOpen()) return false;
  return CheckpointLog();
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
  return KeptPrepared(sql, prepared_);
}

QSqlQuery* DbConnector::KeptPrepared(const QString& sql, RecentCache<QSqlQuery>& kept) {
  if (QSqlQuery* found = kept.Find(sql)) return found;
  std::optional<QSqlQuery> q = PreparedOnConnection(sql);
  return q ? &kept.Insert(sql, std::move(*q)) : nullptr;
}

std::optional<QSqlQuery> DbConnector::PreparedOnConnection(const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(name_, false));
  q.setForwardOnly(true);
  if (!q.prepare(sql)) return std::nullopt;
  return q;
}

std::optional<DbConnector::BoundShape> DbConnector::ProveShape(const SqlStatement& statement) {
  // The shape's translation must be the statement's own translation with each value in the place
  // of its stand-in; then binding the values gives SQLite the very statement the text would.
  const Translation full = Translate(statement.text);
  // A procedure of several statements runs them one by one, as its text.
  if (!full.ok || !full.before.empty() || full.noCount) return std::nullopt;
  const Translation shape = TranslateTSqlForSqlite(
      statement.shape, [this](const QString& name) { return FindRoutine(name); });
  std::vector<tsql::Token> tokens;
  QString error;
  if (!shape.ok || !tsql::Tokenize(shape.sql, tokens, error)) return std::nullopt;
  const QString numberMark = SqlValueStandIn(0, true).left(8);
  BoundShape bound;
  QString withValues;
  for (const tsql::Token& token : tokens) {
    // Qt would read placeholders inside a comment too.
    if (token.kind == tsql::Tk::Comment) return std::nullopt;
    const int index = StandInIndex(token, statement.values);
    if (index < 0) {
      if (token.text.contains(QChar(1)) || token.text.contains(numberMark)) return std::nullopt;
      bound.sql += token.text;
      withValues += token.text;
      continue;
    }
    const SqlValue& v = statement.values[index];
    bound.sql += QLatin1Char('?');
    bound.order.push_back(index);
    withValues += v.number ? v.text : QLatin1Char('\'') + SqlQuoted(v.text) + QLatin1Char('\'');
  }
  if (bound.order.empty() || withValues != full.sql) return std::nullopt;
  return bound;
}

sqlite3_stmt* DbConnector::BoundStatement(const SqlStatement& statement) {
  // No look at the connection itself: a closed one has no kept queries (or only finalized ones,
  // without a statement), and a new query cannot be prepared on it.
  if (backend_ != DbBackend::EmbeddedSqlite || statement.values.empty() || !statement.ok() ||
      !SqlTextAsBuilt(statement))
    return nullptr;
  std::optional<BoundShape>* shape = shapes_.Find(statement.shape);
  if (!shape) shape = &shapes_.Insert(statement.shape, ProveShape(statement));
  if (!shape->has_value()) return nullptr;
  BoundShape& bound = **shape;
  sqlite3_stmt* prepared = StatementOf(bound.query);
  if (!prepared) {
    // Prepared on first use; a refusal is not kept, the text runs and tells why.
    std::optional<QSqlQuery> q = PreparedOnConnection(bound.sql);
    if (!q) return nullptr;
    bound.query = std::move(*q);
    prepared = StatementOf(bound.query);
    if (!prepared) return nullptr;
  }
  // Whatever a run through the query left standing (a row, a reading transaction) ends here.
  sqlite3_reset(prepared);
  // Room for every text at once: a text bound from it must not move while the others are bound.
  qsizetype room = 0;
  for (const int index : bound.order) room += statement.values[index].text.size();
  bound.room.resize(static_cast<size_t>(room));
  room = 0;
  for (size_t k = 0; k < bound.order.size(); ++k) {
    const SqlValue& value = statement.values[bound.order[k]];
    char* at = bound.room.data() + room;
    room += value.text.size();
    if (!BindSqlValue(prepared, static_cast<int>(k) + 1, value, at)) {
      ReleaseStatement(prepared);
      return nullptr;
    }
  }
  return prepared;
}

}  // namespace kt
