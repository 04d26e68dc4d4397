#include "database/EmbeddedDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#ifdef KT_EMBEDDED_SQL
#include "EmbeddedSqlText.h"
#endif

namespace kt {

namespace {

QString ReadUtf8(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
    return {};
  }
  return QString::fromUtf8(f.readAll());
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// A connection of its own, removed again when the scope ends.
class ScopedConnection {
 public:
  explicit ScopedConnection(const QString& path)
      : name_(QStringLiteral("kt-embedded-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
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
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

 private:
  QString name_;
};

void RemoveDatabaseFiles(const QString& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    QFile::remove(path + QLatin1String(suffix));
}

}  // namespace

QString SourceDbDir() {
  const QByteArray env = qgetenv("KT_SOURCE_DIR");
  if (!env.isEmpty()) return QString::fromLocal8Bit(env) + QStringLiteral("/db");
#ifdef KT_SOURCE_DIR
  return QStringLiteral(KT_SOURCE_DIR "/db");
#else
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

QStringList SplitSqlScript(const QString& script) {
  QStringList statements;
  QString current;
  QStringList words;  // upper-case words of the current statement, outside quotes
  QString lastWord;   // the last word seen, reset by any other token
  const int n = static_cast<int>(script.size());
  auto finish = [&] {
    const QString s = current.trimmed();
    if (!s.isEmpty()) statements << s;
    current.clear();
    words.clear();
    lastWord.clear();
  };
  // A trigger body holds semicolons of its own; its statement ends at "END;".
  auto inTrigger = [&] {
    const int limit = std::min<int>(static_cast<int>(words.size()), 4);
    if (limit < 2 || words[0] != QLatin1String("CREATE")) return false;
    for (int i = 1; i < limit; ++i)
      if (words[i] == QLatin1String("TRIGGER")) return true;
    return false;
  };
  int i = 0;
  while (i < n) {
    const QChar c = script[i];
    const QChar next = i + 1 < n ? script[i + 1] : QChar();
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
      while (i < n && script[i] != QLatin1Char('\n')) ++i;
      current += QLatin1Char('\n');
      continue;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
      const int end = script.indexOf(QLatin1String("*/"), i + 2);
      i = end < 0 ? n : end + 2;
      current += QLatin1Char(' ');
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
        c == QLatin1Char('[')) {
      const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
      int j = i + 1;
      while (j < n) {
        if (script[j] == close) {
          // A doubled quote stands for itself inside the quotes.
          if (close != QLatin1Char(']') && j + 1 < n && script[j + 1] == close) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      const int end = std::min(j + 1, n);
      current += script.mid(i, end - i);
      i = end;
      lastWord.clear();
      continue;
    }
    if (IsWordChar(c)) {
      int j = i;
      while (j < n && IsWordChar(script[j])) ++j;
      const QString word = script.mid(i, j - i);
      current += word;
      lastWord = word.toUpper();
      words << lastWord;
      i = j;
      continue;
    }
    if (c == QLatin1Char(';')) {
      if (!inTrigger() || lastWord == QLatin1String("END")) {
        finish();
      } else {
        current += c;
        lastWord.clear();
      }
      ++i;
      continue;
    }
    current += c;
    if (!c.isSpace()) lastWord.clear();
    ++i;
  }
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
  QSqlQuery q(db);
  for (const QString& statement : SplitSqlScript(script)) {
    if (!q.exec(statement)) {
      if (error)
        *error = QStringLiteral("%1\nin: %2").arg(q.lastError().text(), statement.left(300));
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
  if (!readError.isEmpty()) {
    if (error) *error = readError;
    return false;
  }
  return RunSqlScript(db, script, error);
}

bool LoadSqlFile(const QString& dbPath, const QString& sqlPath, QString* error) {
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
  if (!CreateEmbeddedDatabase(path, error, ExistingFile::Replace)) return false;
  return LoadSqlFile(path, SourceDbDir() + QStringLiteral("/fixture.sql"), error);
}

}  // namespace kt
