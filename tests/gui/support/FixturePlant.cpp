/*
 * Creates a throwaway SQLite plant database for the GUI tests from the fixture script and any
 * extra SQL, and builds roll rows as INSERT text. The extra SQL runs only once the fixture
 * database has been created, and ok_ holds whether both steps succeeded.
 */
#include "gui/support/FixturePlant.h"

#include <QSqlDatabase>

#include "database/EmbeddedDatabase.h"

namespace kt::test {

FixturePlant::FixturePlant(const QString& extraSql) {
  path_ = dir_.filePath(QStringLiteral("plant.db"));
  QString error;
  ok_ = CreateFixtureDatabase(path_, &error);
  if (ok_ && !extraSql.isEmpty()) ok_ = Run(extraSql, &error);
  if (!ok_) qWarning("fixture plant: %s", qPrintable(error));
}

bool FixturePlant::Run(const QString& sql, QString* error) {
  const QString name = QStringLiteral("kt_fixture_plant_extra");
  QString ignored;
  bool done = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path_);
    done = db.open() && RunSqlScript(db, sql, error ? error : &ignored);
    db.close();
  }
  // The connection is removed only after the block has destroyed its QSqlDatabase handle, because
  // Qt cannot cleanly remove a connection that is still referenced.
  QSqlDatabase::removeDatabase(name);
  return done;
}

QString RollSql(const QString& mach, int serl, const QString& jobDate, const QString& dayGubun,
                const QString& rollNo, double kg) {
  // jobDate fills both JOB_DATE and INS_DATE, and kg fills both WEIGHT and REAL_KG. Each arg call
  // replaces the lowest markers that remain, so serl lands on %3.
  return QStringLiteral(
             "INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, RPM, "
             "THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, MANAGER, PASS_COM, INS_DATE, INS_SCODE) VALUES "
             "('%1', '%2', %3, '%4', '%5', 'L', 24, 1, %6, %6, '01', 'E3011001', '', '%1', 'E3011001');\n")
      .arg(jobDate, mach)
      .arg(serl)
      .arg(dayGubun, rollNo)
      .arg(kg);
}

}  // namespace kt::test
