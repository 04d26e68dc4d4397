// The roll save on the fixture plant: one committed MK_DAYMAKE row, or nothing at all.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "DbTestSupport.h"
#include "rolls/RollSave.h"

namespace kt {
namespace {

using test::FixtureDb;

// A new roll of machine M103's first order on the day shift of 2024/03/01, where rolls 01 to 04
// are already stored.
RollInsertValues NewRoll(const QString& rollNo, const QString& rollCount = QStringLiteral("1")) {
  RollInsertValues v;
  v.jobDate = QStringLiteral("2024/03/01");
  v.machCode = QStringLiteral("M103");
  v.ordSerl = QStringLiteral("1");
  v.dayGubun = QStringLiteral("D");
  v.rollNo = rollNo;
  v.lotNo = QStringLiteral("L24001-02");
  v.rpm = QStringLiteral("23.5");
  v.rollCount = rollCount;
  v.netKg = QStringLiteral("12.4");
  v.realKg = QStringLiteral("12.35");
  v.iptCode = QStringLiteral("02");
  v.workId = QStringLiteral("E3011002");
  v.passCom = QStringLiteral("동진염색");
  return v;
}

int StoredRolls(FixtureDb& db) {
  QSqlQuery q(QSqlDatabase::database(db.connector().Connection()));
  if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM MK_DAYMAKE WHERE MACH_CODE = 'M103'")) ||
      !q.next())
    return -1;
  return q.value(0).toInt();
}

TEST(RollSave, CommitsOneRowOrNothing) {
  const struct {
    const char* name;
    RollInsertValues row;
    const char* failure;  // part of the failure's reason; nullptr for a saved roll
  } cases[] = {
      {"next number", NewRoll(QStringLiteral("A-03-24030105")), nullptr},
      // Another terminal stored the number since the order was picked.
      {"number taken", NewRoll(QStringLiteral("A-03-24030104")), "already stored"},
      // An empty roll count would leave two commas side by side: refused before it is sent.
      {"refused statement", NewRoll(QStringLiteral("A-03-24030105"), QString()), "not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureDb db;
    ASSERT_TRUE(db.ok());
    DbRecordset rs;
    rs.Connection(db.connector());
    const int before = StoredRolls(db);
    int beforeCommit = 0;

    const Status saved = SaveRoll(rs, c.row, [&] { ++beforeCommit; });

    if (!c.failure) {
      EXPECT_TRUE(saved.ok()) << saved.error().toStdString();
      EXPECT_EQ(StoredRolls(db), before + 1);
      EXPECT_EQ(beforeCommit, 1);
    } else {
      EXPECT_FALSE(saved.ok());
      EXPECT_TRUE(saved.error().contains(QLatin1String(c.failure))) << saved.error().toStdString();
      EXPECT_EQ(StoredRolls(db), before);
      EXPECT_EQ(beforeCommit, 0);
    }
    // No transaction is left open either way.
    ASSERT_TRUE(rs.BeginTrans());
    EXPECT_TRUE(rs.RollbackTrans());
  }
}

}  // namespace
}  // namespace kt
