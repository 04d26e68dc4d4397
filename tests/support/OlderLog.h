#pragma once
// An embedded plant file damaged the way a -wal put back from an older copy damages it: while
// another process held a read transaction, two rolls were committed and stayed in the -wal; a
// copy of that -wal was taken; the reader let go, later rolls were committed and checkpointed
// into the file; every connection closed; then the copy was put back. SQLite replays the older
// pages over the newer file at the next open: rolls are gone and the roll table's unique index
// no longer matches its rows.

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include "support/HeldReader.h"

namespace kt::test {

// Empty when `path` (the fixture plant, no connection open) was damaged; else why not. The plant
// gets a thousand rolls first, so that the later commits move pages the older -wal does not hold:
// with the fixture's rolls SQLite's quick_check still finds the file sound, and only the check of
// the roll table's indexes ("wrong # of entries in index ...") finds what is wrong.
inline QString PutOlderLogBack(const QString& path) {
  const QString log = path + QStringLiteral("-wal");
  const QString older = path + QStringLiteral(".older-wal");
  const QString name = QStringLiteral("older-log-writer");
  QString why;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open()) return db.lastError().text();
    QSqlQuery q(db);
    auto roll = [&](const QString& tag) {
      return q.exec(QStringLiteral(
                        "INSERT INTO MK_DAYMAKE SELECT JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, "
                        "ROLL_NUM || '%1', LOT_NO, RPM, THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, "
                        "MANAGER, PASS_COM, INS_DATE, INS_SCODE FROM MK_DAYMAKE ORDER BY rowid "
                        "LIMIT 1")
                        .arg(tag)) ||
             (why = q.lastError().text(), false);
    };
    auto rolls = [&](const char* prefix, int from, int to) {
      for (int n = from; n < to; ++n)
        if (!roll(QStringLiteral("-%1%2").arg(QLatin1String(prefix)).arg(n))) return false;
      return true;
    };
    const bool filled = q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
                        q.exec(QStringLiteral("BEGIN")) && rolls("P", 0, 1000) &&
                        q.exec(QStringLiteral("COMMIT")) &&
                        q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (!filled && why.isEmpty()) why = q.lastError().text();
    if (filled && rolls("W", 1, 2)) {
      HeldReader reader(path);
      if (!reader.Holding()) why = QStringLiteral("no reader: ") + reader.Errors();
      if (why.isEmpty() && rolls("W", 2, 4) && !QFile::copy(log, older))
        why = QStringLiteral("the -wal could not be copied");
      reader.LetGo();
      if (why.isEmpty() && rolls("W", 4, 8) &&
          !q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
        why = q.lastError().text();
    }
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  if (!why.isEmpty()) return why;
  QFile::remove(log);
  if (!QFile::copy(older, log)) return QStringLiteral("the older -wal could not be put back");
  return {};
}

}  // namespace kt::test
