#include "database/FileSoundness.h"

#include <sys/stat.h>

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <optional>

namespace kt {

namespace {

// SQLite's findings quoted in a failure.
constexpr int kFindingsQuoted = 3;

// The database file and its -wal as they stand: which files, how long, last changed when.
QByteArray FileState(const QString& path) {
  QByteArray state;
  for (const char* suffix : {"", "-wal"}) {
    struct stat st {};
    if (::stat(QFile::encodeName(path + QLatin1String(suffix)).constData(), &st) != 0) {
      state += "none;";
      continue;
    }
    state += QByteArray::number(qulonglong(st.st_dev)) + ':' +
             QByteArray::number(qulonglong(st.st_ino)) + ':' +
             QByteArray::number(qlonglong(st.st_size)) + ':' +
             QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
             QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + ';';
  }
  return state;
}

struct Checked {
  QByteArray state;
  Status outcome;
};

QMutex gMutex;
QHash<QString, Checked>& Outcomes() {
  static QHash<QString, Checked> outcomes;
  return outcomes;
}

// The rows of one check: "ok" alone, or what SQLite found. `ran` false: the check itself failed
// (the file busy, unreadable), which says nothing lasting about the file.
Status Run(QSqlDatabase& db, const QString& pragma, bool* ran) {
  QSqlQuery q(db);
  *ran = q.exec(pragma);
  if (!*ran)
    return Status::Failure(
        QStringLiteral("%1 could not run: %2").arg(pragma, q.lastError().text()));
  QStringList found;
  int more = 0;
  while (q.next()) {
    const QString row = q.value(0).toString();
    if (row == QLatin1String("ok")) continue;
    if (found.size() < kFindingsQuoted)
      found << row;
    else
      ++more;
  }
  if (found.isEmpty()) return Status::Ok();
  QString why = found.join(QStringLiteral("; "));
  if (more > 0) why += QStringLiteral("; and %1 more").arg(more);
  return Status::Failure(QStringLiteral("%1 found: %2").arg(pragma, why));
}

// One number a statement reads; nullopt (with *ran false) when it could not run.
std::optional<qint64> Count(QSqlDatabase& db, const QString& sql, bool* ran, QString* error) {
  QSqlQuery q(db);
  *ran = q.exec(sql) && q.next();
  if (!*ran) {
    *error = QStringLiteral("%1 could not run: %2").arg(sql, q.lastError().text());
    return std::nullopt;
  }
  return q.value(0).toLongLong();
}

// The roll table's rows against the entries of each of its full indexes: an index put back older
// or newer than its table holds another number of entries ("wrong # of entries in index" of
// integrity_check, which compares entry by entry and takes minutes on a 5M-roll plant). SUM(1),
// not COUNT(*): SQLite answers COUNT(*) from the b-tree's cells without walking the index as a
// read does, and an index whose entries hang under older interior pages counts right there.
Status RollIndexesAgree(QSqlDatabase& db, bool* ran) {
  QSqlQuery indexes(db);
  *ran = indexes.exec(QStringLiteral(
      "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'MK_DAYMAKE' AND "
      "sql IS NOT NULL AND sql NOT LIKE '% WHERE %'"));
  if (!*ran)
    return Status::Failure(QStringLiteral("the roll table's indexes could not be listed: %1")
                               .arg(indexes.lastError().text()));
  QStringList names;
  while (indexes.next()) names << indexes.value(0).toString();
  if (names.isEmpty()) return Status::Ok();
  QString error;
  const std::optional<qint64> rows =
      Count(db, QStringLiteral("SELECT SUM(1) FROM MK_DAYMAKE NOT INDEXED"), ran, &error);
  if (!rows) return Status::Failure(error);
  for (const QString& name : names) {
    const std::optional<qint64> entries =
        Count(db, QStringLiteral("SELECT SUM(1) FROM MK_DAYMAKE INDEXED BY \"%1\"").arg(name), ran,
              &error);
    if (!entries) return Status::Failure(error);
    if (*entries != *rows)
      return Status::Failure(QStringLiteral("index %1 holds %2 entries for %3 rows of MK_DAYMAKE")
                                 .arg(name)
                                 .arg(*entries)
                                 .arg(*rows));
  }
  return Status::Ok();
}

}  // namespace

Status CheckEmbeddedFile(QSqlDatabase& db, const QString& path, bool* checked) {
  if (checked) *checked = false;
  const QByteArray state = FileState(path);
  {
    QMutexLocker lock(&gMutex);
    const auto known = Outcomes().constFind(path);
    if (known != Outcomes().constEnd() && known->state == state) return known->outcome;
  }
  bool ran = false;
  // One read transaction for every look: the roll table's rows and its index entries are counted
  // by separate statements, and another terminal's save committed between two of them would make
  // a sound file read as damaged (its index one entry ahead of the rows counted before).
  const bool snapshot = QSqlQuery(db).exec(QStringLiteral("BEGIN"));
  Status outcome = Run(db, QStringLiteral("PRAGMA quick_check"), &ran);
  if (outcome) outcome = RollIndexesAgree(db, &ran);
  if (snapshot) QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
  if (checked) *checked = true;
  if (ran) {
    QMutexLocker lock(&gMutex);
    Outcomes().insert(path, {state, outcome});
  }
  return outcome;
}

}  // namespace kt
