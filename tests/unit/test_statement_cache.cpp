// Translations and prepared queries kept for repeated statements: a kept statement must behave
// exactly like a fresh one (current rows, its own failures, nothing held open), and the caches
// stay bounded.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "DbTestSupport.h"
#include "database/RecentCache.h"

namespace kt {
namespace {

using test::FixtureDb;
using test::Rows;

TEST(RecentCache, KeepsTheMostRecentlyUsedWithinItsBound) {
  RecentCache<int> cache(2);
  cache.Insert(QStringLiteral("a"), 1);
  cache.Insert(QStringLiteral("b"), 2);
  ASSERT_NE(cache.Find(QStringLiteral("a")), nullptr);  // a is now the most recent
  cache.Insert(QStringLiteral("c"), 3);                 // b goes
  EXPECT_EQ(cache.Find(QStringLiteral("b")), nullptr);
  EXPECT_EQ(*cache.Find(QStringLiteral("a")), 1);
  cache.Insert(QStringLiteral("c"), 4);  // replaced, not added
  EXPECT_EQ(*cache.Find(QStringLiteral("c")), 4);
  EXPECT_EQ(cache.Size(), 2);
}

TEST(StatementCache, ARepeatedStatementReadsAndWritesLikeAFreshOne) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  const QString count = QStringLiteral(
      " SELECT COUNT(*), MAX(EMP_KNAME + '-') FROM TCFUSER WHERE TEAM_CODE = '3099' ");
  const QString insert = QStringLiteral(
      "INSERT INTO TCFUSER (EMP_CODE, EMP_KNAME, TEAM_CODE, USE_OX) VALUES ('T-1', 'N', '3099', '0')");

  ASSERT_TRUE(rs.OpenRs(count));
  EXPECT_EQ(Rows(rs), std::vector<std::string>{"0|"});
  ASSERT_TRUE(rs.ExecuteSql(insert));
  EXPECT_EQ(rs.RowsAffected(), 1);
  ASSERT_TRUE(rs.OpenRs(count));
  EXPECT_EQ(Rows(rs), std::vector<std::string>{"1|N-"});  // the new row, not the kept result

  // The same text failing, then running once the conflicting row is gone.
  EXPECT_FALSE(rs.ExecuteSql(insert));
  EXPECT_TRUE(rs.LastError().contains(QStringLiteral("UNIQUE"))) << rs.LastError().toStdString();
  ASSERT_TRUE(rs.ExecuteSql(QStringLiteral("DELETE FROM TCFUSER WHERE EMP_CODE = 'T-1'")));
  EXPECT_TRUE(rs.ExecuteSql(insert)) << rs.LastError().toStdString();

  // A statement kept between runs holds no read open: another connection can write and
  // checkpoint at once.
  DbConnector other;
  other.Server(QStringLiteral("sqlite"));
  other.Database(db.path());
  ASSERT_TRUE(other.Connect());
  DbRecordset writer;
  writer.Connection(other);
  ASSERT_TRUE(writer.ExecuteSql(QStringLiteral("DELETE FROM TCFUSER WHERE EMP_CODE = 'T-1'")));
  QSqlQuery checkpoint(QSqlDatabase::database(other.Connection()));
  ASSERT_TRUE(checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) &&
              checkpoint.next());
  EXPECT_EQ(checkpoint.value(0).toInt(), 0) << "checkpoint blocked by a kept statement";
  ASSERT_TRUE(rs.OpenRs(count));
  EXPECT_EQ(Rows(rs), std::vector<std::string>{"0|"});
}

TEST(StatementCache, StatementsWithCommentsAndAfterReconnectingRun) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  // Qt would read ":30" in the comment as a placeholder of a prepared query.
  const QString commented =
      QStringLiteral("SELECT COUNT(*) -- shift starts 07:40 ?\r\n FROM MK_MACHINE");
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(rs.OpenRs(commented)) << rs.LastError().toStdString();
    EXPECT_EQ(Rows(rs), std::vector<std::string>{"9"});
    ASSERT_TRUE(db.connector().Connect());  // kept statements go with the old connection
  }
  ASSERT_TRUE(
      rs.OpenRs(QStringLiteral("SELECT ':x', '?' FROM MK_MACHINE WHERE MACH_CODE = 'M101'")));
  EXPECT_EQ(Rows(rs), std::vector<std::string>{":x|?"});
}

}  // namespace
}  // namespace kt
