/*
 * Opens a second SQLite connection on the test's database file through the program's own
 * connector. A statement can be run three ways: for success alone, for its rows as cell texts, or
 * as one joined text to compare in assertions.
 */
#include "gui/support/OtherTerminal.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kt::test {

OtherTerminal::OtherTerminal(const QString& databaseFile) {
  connector_.Server(QStringLiteral("sqlite"));
  connector_.Database(databaseFile);
  connector_.Connect();
}

bool OtherTerminal::Run(const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(connector_.Connection()));
  return q.exec(sql);
}

QList<QStringList> OtherTerminal::Table(const QString& sql) {
  QList<QStringList> rows;
  QSqlQuery q(QSqlDatabase::database(connector_.Connection()));
  // A refused query gives an empty list, the same as a query that returns no rows.
  if (!q.exec(sql)) return rows;
  while (q.next()) {
    QStringList row;
    for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
    rows << row;
  }
  return rows;
}

QString OtherTerminal::Text(const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(connector_.Connection()));
  if (!q.exec(sql)) return QStringLiteral("error: ") + q.lastError().text();
  QStringList rows;
  while (q.next()) {
    QStringList cells;
    for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
    rows << cells.join(QLatin1Char('|'));
  }
  // Two rows (1, a) and (2, b) give "1|a / 2|b", and no rows give an empty text.
  return rows.join(QStringLiteral(" / "));
}

// Roll numbers are compared as text, so only those sorting after A-03-24030104 are listed.
QStringList NewRollsOfA03(const QString& databaseFile) {
  QStringList out;
  for (const QStringList& r :
       OtherTerminal(databaseFile)
           .Table(QStringLiteral("SELECT ROLL_NUM, REAL_KG, WEIGHT FROM MK_DAYMAKE WHERE "
                                 "MACH_CODE = 'M103' AND JOB_DATE = '2024/03/01' AND "
                                 "ROLL_NUM > 'A-03-24030104' ORDER BY ROLL_NUM")))
    out << r.join(QLatin1Char('|'));
  return out;
}

}  // namespace kt::test
