/*
 * Builds and fills the embedded SQLite database. The schema and routine scripts are either
 * compiled in or read from the source db folder. Each script is cut into statements by the T-SQL
 * tokenizer and run in one transaction. CreateEmbeddedDatabase checks the path, clears old files,
 * switches the new file to WAL and runs schema plus routines. It removes everything again on
 * failure, and CreateFixtureDatabase then adds the fixture script. Each call works through a
 * ScopedConnection, a uniquely named Qt connection that is closed and removed when the scope ends.
 */
#include "database/EmbeddedDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "database/ServerCollation.h"
#include "database/tsql/TSqlTokens.h"

#ifdef KT_EMBEDDED_SQL
#include "EmbeddedSqlText.h"
#endif

namespace kt {

namespace {

// Failure gives an empty string. Callers that pass no error pointer cannot tell an unreadable file
// from an empty one.
QString ReadUtf8(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
    return {};
  }
  return QString::fromUtf8(f.readAll());
}

// A connection of its own, removed again when the scope ends.
class ScopedConnection {
 public:
  // The UUID in the name keeps concurrent scoped connections from replacing each other in Qt's
  // connection registry.
  explicit ScopedConnection(const QString& path)
      : name_(QStringLiteral("kt-embedded-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    // The schema's indexes are built under the same comparison the terminal reads them with.
    UseServerCollation();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  }
  ~ScopedConnection() {
    {
      QSqlDatabase db = QSqlDatabase::database(name_, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name_);
  }
  // Passing false means the connection is not opened here; callers open it and check the result.
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

 private:
  QString name_;
};

void RemoveDatabaseFiles(const QString& path) {
  // The empty suffix removes the main file itself, followed by SQLite's companion files for both
  // journal modes.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    QFile::remove(path + QLatin1String(suffix));
}

}  // namespace

QString SourceDbDir() {
  const QByteArray env = qgetenv("KT_SOURCE_DIR");
  // The environment wins over the build-time path: KT_SOURCE_DIR=/src gives /src/db.
  if (!env.isEmpty()) return QString::fromLocal8Bit(env) + QStringLiteral("/db");
#ifdef KT_SOURCE_DIR
  return QStringLiteral(KT_SOURCE_DIR "/db");
#else
  // A relative "db" resolves against the working directory.
  return QStringLiteral("db");
#endif
}

QString EmbeddedSchemaSql() {
#ifdef KT_EMBEDDED_SQL
  return QString::fromUtf8(kEmbedded_schema_sql);
#else
  return ReadUtf8(SourceDbDir() + QStringLiteral("/schema.sql"), nullptr);
#endif
}

QString EmbeddedRoutinesSql() {
#ifdef KT_EMBEDDED_SQL
  return QString::fromUtf8(kEmbedded_routines_sql);
#else
  return ReadUtf8(SourceDbDir() + QStringLiteral("/routines.sql"), nullptr);
#endif
}

QStringList SplitSqlScript(const QString& script, QString* error) {
  using tsql::Tk;
  std::vector<tsql::Token> tokens;
  QString tokenError;
  if (!tsql::Tokenize(script, tokens, tokenError)) {
    if (error) *error = tokenError;
    return {};
  }
  QStringList statements;
  QString current;
  int words = 0;         // words of the current statement so far
  bool create = false;   // it starts with CREATE
  // For example, in "CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET x=1; END;", BEGIN
  // raises depth to 1, so the inner semicolon stays in. END returns depth to 0, and the last
  // semicolon then ends the statement.
  bool trigger = false;  // CREATE [TEMP] TRIGGER: its body holds semicolons of its own
  int depth = 0;         // BEGIN or CASE ... END open in the trigger
  auto finish = [&] {
    const QString s = current.trimmed();
    if (!s.isEmpty()) statements << s;
    current.clear();
    words = depth = 0;
    create = trigger = false;
  };
  for (const tsql::Token& t : tokens) {
    if (t.kind == Tk::Comment) {
      // A space rather than nothing keeps the tokens on either side of a comment from running
      // together.
      current += QLatin1Char(' ');
      continue;
    }
    // Using <= rather than == lets a stray END, which drives depth negative, still end statements.
    if (t.kind == Tk::Semi && depth <= 0) {
      finish();
      continue;
    }
    current += t.text;
    if (t.kind != Tk::Ident) continue;
    ++words;
    // Allowing up to four words admits CREATE TEMP TRIGGER and CREATE TEMPORARY TRIGGER.
    if (words == 1)
      create = tsql::IsWord(t, "CREATE");
    else if (create && words <= 4 && tsql::IsWord(t, "TRIGGER"))
      trigger = true;
    if (!trigger) continue;
    if (tsql::IsWord(t, "BEGIN") || tsql::IsWord(t, "CASE"))
      ++depth;
    else if (tsql::IsWord(t, "END"))
      --depth;
  }
  // This keeps a final statement that has no closing semicolon.
  finish();
  return statements;
}

bool RunSqlScript(QSqlDatabase& db, const QString& script, QString* error) {
  if (!db.isOpen()) {
    if (error) *error = QStringLiteral("database connection is not open");
    return false;
  }
  if (!db.transaction()) {
    if (error) *error = db.lastError().text();
    return false;
  }
  QString splitError;
  const QStringList statements = SplitSqlScript(script, &splitError);
  // Only a tokenizer failure fails here. An empty script yields no statements, commits an empty
  // transaction and succeeds.
  if (!splitError.isEmpty()) {
    if (error) *error = QStringLiteral("cannot split the script: %1").arg(splitError);
    db.rollback();
    return false;
  }
  QSqlQuery q(db);
  for (const QString& statement : statements) {
    if (!q.exec(statement)) {
      if (error)
        *error = QStringLiteral("%1\nin: %2").arg(q.lastError().text(), statement.left(300));
      // The query is finished before rolling back so no active statement remains on the
      // connection.
      q.finish();
      db.rollback();
      return false;
    }
    q.finish();
  }
  if (!db.commit()) {
    if (error) *error = db.lastError().text();
    db.rollback();
    return false;
  }
  return true;
}

bool LoadSqlFile(QSqlDatabase& db, const QString& sqlPath, QString* error) {
  QString readError;
  const QString script = ReadUtf8(sqlPath, &readError);
  // An empty file reads without error and so runs nothing and succeeds.
  if (!readError.isEmpty()) {
    if (error) *error = readError;
    return false;
  }
  return RunSqlScript(db, script, error);
}

bool LoadSqlFile(const QString& dbPath, const QString& sqlPath, QString* error) {
  // Opening a missing path would make SQLite create a new empty file, so absence is refused first.
  if (!QFileInfo::exists(dbPath)) {
    if (error) *error = QStringLiteral("database file not found: %1").arg(dbPath);
    return false;
  }
  ScopedConnection conn(dbPath);
  QSqlDatabase db = conn.db();
  if (!db.open()) {
    if (error) *error = db.lastError().text();
    return false;
  }
  return LoadSqlFile(db, sqlPath, error);
}

bool CreateEmbeddedDatabase(const QString& path, QString* error, ExistingFile existing) {
  if (path.trimmed().isEmpty()) {
    if (error) *error = QStringLiteral("no database file named");
    return false;
  }
  if (QFileInfo(path).isDir()) {
    if (error) *error = QStringLiteral("%1 is a folder, not a database file").arg(path);
    return false;
  }
  if (QFileInfo::exists(path)) {
    if (existing == ExistingFile::Refuse) {
      if (error) *error = QStringLiteral("database file already exists: %1").arg(path);
      return false;
    }
    RemoveDatabaseFiles(path);
    // Removal can fail silently, so the path is checked again.
    if (QFileInfo::exists(path)) {
      if (error) *error = QStringLiteral("cannot replace %1").arg(path);
      return false;
    }
  }
  const QString schema = EmbeddedSchemaSql();
  const QString routines = EmbeddedRoutinesSql();
  if (schema.isEmpty() || routines.isEmpty()) {
    if (error) *error = QStringLiteral("database scripts not found in %1").arg(SourceDbDir());
    return false;
  }
  bool ok = false;
  {
    ScopedConnection conn(path);
    QSqlDatabase db = conn.db();
    if (!db.open()) {
      if (error) *error = QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text());
    } else {
      QSqlQuery q(db);
      // The journal mode is set before RunSqlScript opens its transaction, because SQLite cannot
      // switch into WAL inside one.
      if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        if (error) *error = QStringLiteral("cannot create %1: %2").arg(path, q.lastError().text());
      } else {
        q.finish();
        ok = RunSqlScript(db, schema + QLatin1Char('\n') + routines, error);
      }
    }
  }
  if (!ok) RemoveDatabaseFiles(path);
  return ok;
}

bool CreateFixtureDatabase(const QString& path, QString* error) {
  // Replace lets tests rebuild the fixture at the same path on every run.
  if (!CreateEmbeddedDatabase(path, error, ExistingFile::Replace)) return false;
  return LoadSqlFile(path, SourceDbDir() + QStringLiteral("/fixture.sql"), error);
}

}  // namespace kt
