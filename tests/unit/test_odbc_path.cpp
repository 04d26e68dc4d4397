// The ODBC path: the same statements through unixODBC (SQLite ODBC driver) as on the embedded
// backend, and an unreachable SQL Server through FreeTDS.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <clocale>

#include "DbTestSupport.h"
#include "rolls/RollInsertStatement.h"
#include "rolls/RollNumberCheck.h"

namespace kt {
namespace {

using test::FixtureDb;
using test::Rows;
using test::StatementFixture;

// unixODBC reads its driver list from ODBCSYSINI; the packages register the drivers in /etc.
// The SQLite ODBC driver takes narrow text, which unixODBC converts by the C locale's character
// set: without a UTF-8 locale (the program gets one from QCoreApplication and LANG) Korean
// literals of a statement would arrive mangled.
class OdbcPath : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("ODBCSYSINI")) qputenv("ODBCSYSINI", "/etc");
    setlocale(LC_ALL, "C.UTF-8");
  }
};

TEST_F(OdbcPath, StatementsReturnTheSameRowsAsTheEmbeddedBackend) {
  FixtureDb embedded;
  FixtureDb odbc(QStringLiteral("sqlite-odbc"));
  ASSERT_TRUE(embedded.ok() && odbc.ok());
  EXPECT_EQ(odbc.connector().Backend(), DbBackend::OdbcSqlite);
  DbRecordset a, b;
  a.Connection(embedded.connector());
  b.Connection(odbc.connector());
  for (const char* file :
       {"machine_list", "order_board", "order_board_sample", "lot_list", "roll_history",
        "textile_groups", "progress", "lookup_customer", "roll_number_max", "roll_label"}) {
    const QString sql = StatementFixture(QString::fromLatin1(file));
    ASSERT_TRUE(a.OpenRs(sql, 1, 3)) << file << ": " << a.LastError().toStdString();
    ASSERT_TRUE(b.OpenRs(sql, 1, 3)) << file << ": " << b.LastError().toStdString();
    EXPECT_GT(a.RecordCount(), 0) << file;
    EXPECT_EQ(b.RecordCount(), a.RecordCount()) << file;
    EXPECT_EQ(Rows(b), Rows(a)) << file;
  }
}

TEST_F(OdbcPath, ChangesCommitAndRollBack) {
  FixtureDb odbc(QStringLiteral("sqlite-odbc"));
  ASSERT_TRUE(odbc.ok());
  DbRecordset rs;
  rs.Connection(odbc.connector());
  const QString count =
      QStringLiteral("SELECT COUNT(*) FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-03-24030105'");

  ASSERT_TRUE(rs.BeginTrans());
  ASSERT_TRUE(rs.ExecuteSql(StatementFixture(QStringLiteral("roll_insert"))))
      << rs.LastError().toStdString();
  ASSERT_TRUE(rs.RollbackTrans());
  ASSERT_TRUE(rs.OpenRs(count));
  EXPECT_EQ(rs.FieldValue(0), QStringLiteral("0"));

  ASSERT_TRUE(rs.BeginTrans());
  ASSERT_TRUE(rs.ExecuteSql(StatementFixture(QStringLiteral("roll_insert"))));
  ASSERT_TRUE(rs.CommitTrans());
  ASSERT_TRUE(rs.OpenRs(count));
  EXPECT_EQ(rs.FieldValue(0), QStringLiteral("1"));
  EXPECT_FALSE(rs.ExecuteSql(StatementFixture(QStringLiteral("roll_insert"))));  // same roll twice
}

// Nothing listens on port 1 of this machine, and 10.255.255.1 swallows packets: both must fail
// within the login timeout, and the reason must not give the password away.
TEST_F(OdbcPath, AnUnreachableSqlServerFailsWithoutThePassword) {
  const QString password = QStringLiteral("Kx;Pw}4127");
  for (const char* server : {"127.0.0.1,1", "10.255.255.1"}) {
    DbConnector c;
    c.UserID(QStringLiteral("sa"));
    c.Password(password);
    c.Database(QStringLiteral("KNIT"));
    c.Server(QString::fromLatin1(server));
    c.SetLoginTimeout(3);
    EXPECT_FALSE(c.Connect()) << server;
    EXPECT_EQ(c.Backend(), DbBackend::SqlServer);
    EXPECT_FALSE(c.IsOpen());
    EXPECT_FALSE(c.LastError().isEmpty()) << server;
    EXPECT_FALSE(c.LastError().contains(QStringLiteral("Pw}4127"))) << c.LastError().toStdString();
    DbRecordset rs;
    rs.Connection(c);
    EXPECT_FALSE(rs.OpenRs(QStringLiteral("SELECT 1")));
  }
}

// A character 0 inside a value would cut the statement's text on the ODBC path (the rest of the
// value, or of the statement, is lost) and has no business in a roll: on every backend such a
// value makes the statement unsendable, so nothing reaches the database.
TEST_F(OdbcPath, AValueWithACharacterZeroNeverReachesTheDatabase) {
  const QString nul = QStringLiteral("L1") + QChar(0) + QStringLiteral("', 'x");
  FixtureDb embedded;
  FixtureDb odbc(QStringLiteral("sqlite-odbc"));
  ASSERT_TRUE(embedded.ok() && odbc.ok());
  for (FixtureDb* db : {&embedded, &odbc}) {
    DbRecordset rs;
    rs.Connection(db->connector());
    ASSERT_TRUE(rs.OpenRs(QStringLiteral("SELECT COUNT(*) FROM MK_DAYMAKE")));
    const QString before = rs.FieldValue(0);
    for (QString RollInsertValues::*field :
         {&RollInsertValues::lotNo, &RollInsertValues::passCom, &RollInsertValues::workId,
          &RollInsertValues::rollNo, &RollInsertValues::machCode, &RollInsertValues::rpm,
          &RollInsertValues::rollCount}) {
      RollInsertValues v;
      v.jobDate = QStringLiteral("2024/03/01");
      v.machCode = QStringLiteral("M103");
      v.ordSerl = v.rollCount = QStringLiteral("1");
      v.dayGubun = QStringLiteral("D");
      v.rollNo = QStringLiteral("A-03-24030177");
      v.lotNo = v.passCom = v.workId = QStringLiteral("X");
      v.rpm = v.netKg = v.realKg = QStringLiteral("12");
      v.iptCode = QStringLiteral("01");
      v.*field = field == &RollInsertValues::rpm || field == &RollInsertValues::rollCount
                     ? QStringLiteral("12") + QChar(0) + QStringLiteral("5")
                     : nul;
      const SqlStatement insert = RollInsertStatement(v);
      EXPECT_FALSE(insert.ok());
      ASSERT_TRUE(rs.BeginTrans());
      EXPECT_FALSE(rs.ExecuteSql(insert));
      EXPECT_FALSE(rs.LastError().isEmpty());
      ASSERT_TRUE(rs.RollbackTrans());
    }
    const SqlStatement lookup =
        RollNumberCheckStatement(QStringLiteral("M103"), QStringLiteral("2024/03/01"), nul);
    EXPECT_FALSE(lookup.ok());
    EXPECT_FALSE(rs.OpenRs(lookup));
    ASSERT_TRUE(rs.OpenRs(QStringLiteral("SELECT COUNT(*) FROM MK_DAYMAKE")));
    EXPECT_EQ(rs.FieldValue(0), before);
  }
}

TEST(SqlServerConnectionString, BracesValuesAndSplitsThePort) {
  // FreeTDS waits its Timeout for the answer and as long again for the cancel's: half the limit.
  EXPECT_EQ(
      DbConnector::SqlServerConnectionString(QStringLiteral("db.plant, 1500"), QStringLiteral("sa"),
                                             QStringLiteral("a;b}c"), QStringLiteral("KNIT"), 5,
                                             15),
      QStringLiteral("DRIVER={FreeTDS};SERVER={db.plant};PORT=1500;DATABASE={KNIT};UID={sa};"
                     "PWD={a;b}}c};TDS_Version=7.4;ClientCharset=UTF-8;LoginTimeout=5;Timeout=7;"));
}

}  // namespace
}  // namespace kt
