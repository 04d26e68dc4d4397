// The database component on the embedded backend: what callers rely on beyond single statements.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "DbTestSupport.h"
#include "database/SqlBuilder.h"
#include "database/SqlTrace.h"

namespace kt {
namespace {

using test::FixtureDb;
using test::Rows;

// Runs the query on the fixture's connection, which is looked up by the connection name the
// connector reports, and returns the first column of the first row. It returns -1 if the statement
// fails or yields no row, so a broken query never reads as a real count of zero.
int Count(FixtureDb& db, const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(db.connector().Connection()));
  if (!q.exec(sql) || !q.next()) return -1;
  return q.value(0).toInt();
}

TEST(DbComponent, ResultIsReadWholeNullReadsEmptyAndTheSetStaysUsable) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  // The query matches five rows, and row 2 has a NULL HIDE_YN. Rows() walks the whole set, which
  // leaves it at its end for the checks that follow.
  ASSERT_TRUE(rs.OpenRs(QStringLiteral("SELECT SERL, HIDE_YN, SMP_NO FROM MK_ROLL_ORDER "
                                       "WHERE MACH_CODE = 'M103' ORDER BY SERL"),
                        1, 3));
  EXPECT_EQ(rs.RecordCount(), 5);
  // A NULL reads as an empty field, so row 2 joins as "2||". SMP_NO is empty on every row, which
  // gives each string its trailing bar.
  EXPECT_EQ(Rows(rs), (std::vector<std::string>{"1|N|", "2||", "3|N|", "4|N|", "5|N|"}));
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.FieldValue(0), QString());  // past the end: empty, no crash
  // After reading past the end, MoveFirst must bring back row 1, so a set that reached Eof can
  // still be read again.
  rs.MoveFirst();
  EXPECT_EQ(rs.FieldValue(0), QStringLiteral("1"));
  // Once closed, the set reports Eof and a count of 0 rather than keeping its old rows.
  rs.CloseRs();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 0);

  // The same recordset is reused for a query that matches nothing: it must open successfully but
  // start at Eof with zero rows.
  ASSERT_TRUE(rs.OpenRs(QStringLiteral("SELECT MACH_CODE FROM MK_MACHINE WHERE 1 = 0")));
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 0);
}

TEST(DbComponent, RollbackUndoesAndCommitKeeps) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  const QString insert = QStringLiteral(
      "INSERT INTO TCFUSER (EMP_CODE, EMP_KNAME, TEAM_CODE, USE_OX) VALUES ('%1', 'N', '3011', '0')");
  const QString count = QStringLiteral("SELECT COUNT(*) FROM TCFUSER WHERE EMP_CODE LIKE 'T-%'");

  // Only T-1 is inserted and then rolled back, so the LIKE 'T-%' count reads 0. After the commit
  // that follows, T-2 alone makes it 1.
  ASSERT_TRUE(rs.BeginTrans());
  ASSERT_TRUE(rs.ExecuteSql(insert.arg(QStringLiteral("T-1"))));
  ASSERT_TRUE(rs.RollbackTrans());
  EXPECT_EQ(Count(db, count), 0);

  ASSERT_TRUE(rs.BeginTrans());
  ASSERT_TRUE(rs.ExecuteSql(insert.arg(QStringLiteral("T-2"))));
  ASSERT_TRUE(rs.CommitTrans());
  // Seen by another connection too, so it is on disk and not only in this connection.
  DbConnector other;
  other.Server(QStringLiteral("SQLite"));
  other.Database(db.path());
  ASSERT_TRUE(other.Connect()) << other.LastError().toStdString();
  DbRecordset rs2;
  rs2.Connection(other);
  ASSERT_TRUE(rs2.OpenRs(count));
  EXPECT_EQ(rs2.FieldValue(0), QStringLiteral("1"));
}

TEST(DbComponent, FailuresReturnFalseWithAReason) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  struct Failing {
    const char* sql;
    bool query;
  };
  // Each case is a statement that must fail. The flag says whether it goes through OpenRs as a
  // query or through ExecuteSql as a command.
  const Failing cases[] = {
      {"SELECT NO_COLUMN FROM MK_MACHINE", true},
      {"SELECT * FROM NO_TABLE", true},
      {"DECLARE @X INT", true},  // refused by the translation, never sent
      // The server gives up on a later row: a part of the result is no result.
      {"SELECT CASE WHEN X = 2 THEN ABS(-9223372036854775808) ELSE X END FROM "
       "(SELECT 1 AS X UNION ALL SELECT 2) T",
       true},
      {"INSERT INTO NO_TABLE (A) VALUES (1)", false},
      // An empty roll count leaves two commas side by side: the server refuses the row.
      {"INSERT INTO MK_DAYMAKE  (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, RPM, "
       "THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE,  MANAGER, PASS_COM, INS_DATE, INS_SCODE) \r\n"
       " VALUES ( '2024/03/01', 'M103', 1, 'D', 'A-03-24030105', 'L1', 23.5, , 12.4, 12.35,  '02', "
       "'E1', 'P', GETDATE(), 'E1')",
       false},
      // A roll number used twice on one machine and date.
      {"INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM) VALUES "
       "('2024/03/01', 'M103', 1, 'D', 'A-03-24030101')",
       false},
  };
  for (const Failing& f : cases) {
    const QString sql = QString::fromUtf8(f.sql);
    // Every failure has to return false and also leave a non-empty LastError, so a caller can show
    // a reason.
    const bool ok = f.query ? rs.OpenRs(sql, 1, 3) : rs.ExecuteSql(sql);
    EXPECT_FALSE(ok) << f.sql;
    EXPECT_FALSE(rs.LastError().isEmpty()) << f.sql;
  }
  // The count is still 8 after the loop, so none of the failing INSERTs left a row behind.
  EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM MK_DAYMAKE")), 8);
  // The component stays usable after failures.
  EXPECT_TRUE(rs.OpenRs(QStringLiteral("SELECT 1")));

  // A recordset never given a connection refuses both calls instead of running them.
  DbRecordset unattached;
  EXPECT_FALSE(unattached.OpenRs(QStringLiteral("SELECT 1")));
  EXPECT_FALSE(unattached.ExecuteSql(QStringLiteral("SELECT 1")));
}

TEST(DbComponent, ApostrophesInQuotedValuesRoundTrip) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  // The value holds single and doubled apostrophes, a plus and a comment marker. It comes back
  // unchanged only if quoted() escapes every apostrophe.
  const QString tricky = QStringLiteral("O'Neil' + 'x -- ''");
  const SqlStatement update = SqlBuilder()
                                  .raw(QStringLiteral(" UPDATE TSL15 SET SNAME = '"))
                                  .quoted(tricky)
                                  .raw(QStringLiteral("' \r\n WHERE CODE = '"))
                                  .quoted(QStringLiteral("0003"))
                                  .raw(QStringLiteral("' "))
                                  .build();
  ASSERT_TRUE(rs.BeginTrans());
  ASSERT_TRUE(rs.ExecuteSql(update)) << rs.LastError().toStdString();
  ASSERT_TRUE(rs.CommitTrans());
  // The table and column names are in lower case here, and SQLite still matches them because it
  // compares identifiers without regard to case.
  const SqlStatement find =
      SqlBuilder()
          .raw(QStringLiteral("select code, sname from tsl15\n where sname = '"))
          .quoted(tricky)
          .raw(QStringLiteral("'\n"))
          .build();
  ASSERT_TRUE(rs.OpenRs(find, 1, 3)) << rs.LastError().toStdString();
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.FieldValue(0), QStringLiteral("0003"));
  // Reading the stored value back equal to the input proves the escaping did not alter the value.
  EXPECT_EQ(rs.FieldValue(1), tricky);
}

// Points KT_SQL_TRACE at a file in a fresh temporary directory, so each test starts with no trace
// file at all.
class Trace : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.filePath(QStringLiteral("trace.sql"));
    qputenv("KT_SQL_TRACE", path_.toLocal8Bit());
  }
  // Unsets the variable so that tests run after this one write no trace.
  void TearDown() override { qunsetenv("KT_SQL_TRACE"); }
  // Returns an empty string when no trace file exists, so "nothing traced" and "empty trace"
  // compare the same.
  QString Read() const {
    QFile f(path_);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QTemporaryDir dir_;
  QString path_;
};

TEST_F(Trace, HoldsEachStatementAsBuiltThenEnd) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  // This statement already ends in "\r\n", so its "-- end\n" follows it directly. The second
  // statement has no trailing break, so a "\n" is added before its marker.
  const QString first =
      QStringLiteral(" SELECT ISNULL(MACH_NAME, '') + '호기' \r\n FROM MK_MACHINE \r\n");
  const QString second = QStringLiteral("SELECT CONVERT(VARCHAR(20), GETDATE(), 120) ");
  ASSERT_TRUE(rs.OpenRs(first));
  ASSERT_TRUE(rs.OpenRs(second));
  EXPECT_FALSE(rs.ExecuteSql(QStringLiteral("UPDATE NO_TABLE SET A = 1")));  // failed: still traced
  // T-SQL as built, not the translation.
  // A statement ending in a line break gets no second one.
  EXPECT_EQ(Read().toStdString(), (first + QStringLiteral("-- end\n") + second +
                                   QStringLiteral("\n-- end\nUPDATE NO_TABLE SET A = 1\n-- end\n"))
                                      .toStdString());
}

TEST_F(Trace, ANonNumberWhereANumberBelongsIsNeverSent) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  // number() must reject each of these values, so the DELETE is never built into something that
  // runs.
  const char* values[] = {"1; DELETE FROM MK_DAYMAKE", "1 OR 1 = 1", "", "1,5", "0x10"};
  for (const char* v : values) {
    const SqlStatement s = SqlBuilder()
                               .raw(QStringLiteral(" DELETE FROM MK_DAYMAKE WHERE ORD_SERL = "))
                               .number(QString::fromUtf8(v))
                               .build();
    EXPECT_FALSE(rs.ExecuteSql(s)) << v;
    EXPECT_FALSE(rs.LastError().isEmpty()) << v;
    EXPECT_FALSE(rs.OpenRs(s, 1, 3)) << v;
  }
  // The trace stays empty, which shows the rejected statements never reached the database. The
  // unchanged count of 8 shows nothing was deleted.
  EXPECT_EQ(Read(), QString());
  EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM MK_DAYMAKE")), 8);
}

TEST_F(Trace, NeverHoldsThePassword) {
  const QString password = QStringLiteral("Pw-4127-secret");
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbConnector c;
  c.UserID(QStringLiteral("sa"));
  c.Password(password);
  c.Database(db.path());
  c.Server(QStringLiteral("sqlite"));
  ASSERT_TRUE(c.Connect());
  DbRecordset rs;
  rs.Connection(c);
  ASSERT_TRUE(rs.OpenRs(QStringLiteral("SELECT 1")));
  // A failing statement is run on purpose so that both an error message and a trace entry exist to
  // be searched for the password.
  EXPECT_FALSE(rs.OpenRs(QStringLiteral("SELECT * FROM NO_TABLE")));
  EXPECT_FALSE(rs.LastError().contains(password));
  // Checking that the trace is non-empty first keeps the password check below from passing on an
  // empty file.
  EXPECT_FALSE(Read().isEmpty());
  EXPECT_FALSE(Read().contains(password));
}

TEST(DbComponent, AMissingDatabaseFileIsNotCreated) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("none.db"));
  DbConnector c;
  c.Server(QStringLiteral("sqlite"));
  c.Database(path);
  // SQLite by default creates a missing file when it opens one. Here the connect must fail and
  // leave nothing at the path.
  EXPECT_FALSE(c.Connect());
  EXPECT_FALSE(c.LastError().isEmpty());
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace kt
