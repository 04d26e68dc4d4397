// The roll save on the fixture plant: one committed MK_DAYMAKE row, or nothing at all.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "DbTestSupport.h"
#include "StatementValues.h"
#include "rolls/RollSave.h"
#include "rolls/SaveFailure.h"

namespace kt {
namespace {

using test::FixtureDb;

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
      {"next number", test::FixtureRoll(QStringLiteral("A-03-24030105")), nullptr},
      // Another terminal stored the number since the order was picked.
      {"number taken", test::FixtureRoll(QStringLiteral("A-03-24030104")), "already stored"},
      // An empty roll count would leave two commas side by side: refused before it is sent.
      {"refused statement", test::FixtureRoll(QStringLiteral("A-03-24030105"), QString()),
       "not a number"},
      // A number left on screen from another machine's pick, or another job date's.
      {"another machine's number", test::FixtureRoll(QStringLiteral("A-02-24030105")),
       "is not one of machine A-03"},
      {"another job date's number", test::FixtureRoll(QStringLiteral("A-03-24030205")),
       "is not one of machine A-03"},
      {"number without a sequence", test::FixtureRoll(QStringLiteral("A-03-2403019A")),
       "is not one of machine A-03"},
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

// The window's text follows what stopped the save: the reasons as SaveRoll, SQLite, the system and
// SQL Server give them.
TEST(SaveFailure, NamesWhatStoppedTheSave) {
  const struct {
    const char* reason;
    SaveFailure failure;
  } cases[] = {
      {"database or disk is full Unable to fetch row", SaveFailure::DatabaseFull},
      {"commit: disk I/O error: No space left on device", SaveFailure::DatabaseFull},
      {"[FreeTDS][SQL Server]Could not allocate space for object 'dbo.MK_DAYMAKE' in database "
       "'PLANTDB' because the 'PRIMARY' filegroup is full.",
       SaveFailure::DatabaseFull},
      {"[FreeTDS][SQL Server]The transaction log for database 'PLANTDB' is full due to "
       "'LOG_BACKUP'.",
       SaveFailure::DatabaseFull},
      {"Roll number A-03-24030105 is already stored", SaveFailure::NumberTaken},
      // A lot or worker that happens to say "is already stored" is no taken number.
      {"Roll number A-03-24030105 is already stored, and more", SaveFailure::Other},
      {"database is locked", SaveFailure::Other},
      {"database not connected: database file not found: /srv/plant.db", SaveFailure::Other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SaveFailureOf(QString::fromUtf8(c.reason)), c.failure) << c.reason;
}

TEST(SaveFailure, ANumberTakenInsideTheSaveSaysSo) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  const Status saved = SaveRoll(rs, test::FixtureRoll(QStringLiteral("A-03-24030104")));
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(SaveFailureOf(saved.error()), SaveFailure::NumberTaken) << saved.error().toStdString();
}

}  // namespace
}  // namespace kt
