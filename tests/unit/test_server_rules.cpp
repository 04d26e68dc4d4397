// Where the program depends on how the plant's SQL Server behaves, the embedded engine behaves the
// same, on both embedded backends: NOCOUNT is a state of the session, a procedure that changes
// rows first returns their counts ahead of its rows, and text keys compare without case and
// without trailing blanks.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <clocale>

#include "DbTestSupport.h"
#include "rolls/RollCorrection.h"
#include "rolls/RollHistory.h"

namespace kt {
namespace {

using test::FixtureDb;
using test::Rows;
using test::StatementFixture;

// Two procedures of the kind the plant's own may be: one changes rows before its SELECT without
// setting NOCOUNT, the other sets it first. Each marks the machines it lists, so the test sees
// that the change ran too.
const char* kTestRoutines =
    "INSERT INTO KT_ROUTINE (NAME, KIND, PARAMS, BODY) VALUES "
    "('KT_MARK_AND_LIST', 'PROCEDURE', '@FT', "
    " 'UPDATE MK_MACHINE SET MACH_NAME = MACH_NAME || ''*'' WHERE FT_CODE = @FT; "
    "  SELECT MACH_CODE, MACH_NAME FROM MK_MACHINE WHERE FT_CODE = @FT ORDER BY MACH_CODE'), "
    "('KT_QUIET_MARK_AND_LIST', 'PROCEDURE', '@FT', "
    " 'SET NOCOUNT ON; "
    "  UPDATE MK_MACHINE SET MACH_NAME = MACH_NAME || ''*'' WHERE FT_CODE = @FT; "
    "  SELECT MACH_CODE, MACH_NAME FROM MK_MACHINE WHERE FT_CODE = @FT ORDER BY MACH_CODE')";

class ServerRules : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    // The ODBC driver manager's driver list and a UTF-8 C locale, as in test_odbc_path.
    if (qEnvironmentVariableIsEmpty("ODBCSYSINI")) qputenv("ODBCSYSINI", "/etc");
    setlocale(LC_ALL, "C.UTF-8");
  }
  void SetUp() override {
    ASSERT_TRUE(db_.ok());
    rs_.Connection(db_.connector());
  }
  // Changes the plant behind the terminal's back, on a connection of its own.
  void Behind(const QString& sql) {
    DbConnector other;
    other.Server(QStringLiteral("sqlite"));
    other.Database(db_.path());
    ASSERT_TRUE(other.Connect());
    QSqlQuery q(QSqlDatabase::database(other.Connection()));
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
  }

  FixtureDb db_{QString::fromLatin1(GetParam())};
  DbRecordset rs_;
};

// While NOCOUNT is on, changed rows come back unknown (-1), as FreeTDS reports them; a batch that
// switched it on does not leave it on for the writes after it.
TEST_P(ServerRules, NoCountHidesRowCountsOnlyUntilTheBatchIsRead) {
  const QString touchDept01 =
      QStringLiteral("UPDATE MK_MACHINE SET USE_YN = USE_YN WHERE FT_CODE = '01'");
  ASSERT_TRUE(rs_.ExecuteSql(touchDept01));
  const int machines = rs_.RowsAffected();
  EXPECT_GT(machines, 1);

  for (const char* set : {" SET NOCOUNT ON \n", " set NoCount on \n"}) {
    ASSERT_TRUE(rs_.ExecuteSql(QLatin1String(set) + touchDept01));
    EXPECT_EQ(rs_.RowsAffected(), -1) << set;
    ASSERT_TRUE(rs_.ExecuteSql(touchDept01));
    EXPECT_EQ(rs_.RowsAffected(), machines) << set;
  }

  // The history list is the program's one batch with SET NOCOUNT ON: the delete of a roll that
  // is gone meanwhile must still count 0 rows.
  ASSERT_TRUE(rs_.OpenRs(StatementFixture(QStringLiteral("roll_history"))))
      << rs_.LastError().toStdString();
  EXPECT_EQ(rs_.RecordCount(), 4);
  EXPECT_FALSE(db_.connector().SessionNoCount());
  ASSERT_TRUE(rs_.ExecuteSql(QStringLiteral(
      "DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = 'NO-SUCH-ROLL' AND MACH_CODE = 'M103'")));
  EXPECT_EQ(rs_.RowsAffected(), 0);

  // A batch that only sets the option runs nothing and succeeds.
  EXPECT_TRUE(rs_.ExecuteSql(QStringLiteral(" SET NOCOUNT OFF ")));
}

TEST_P(ServerRules, TheRecordSetTakesTheFirstResultWithColumnsOfAProcedure) {
  {
    QSqlQuery q(QSqlDatabase::database(db_.connector().Connection()));
    ASSERT_TRUE(q.exec(QString::fromLatin1(kTestRoutines)));
  }
  for (const char* routine : {"KT_MARK_AND_LIST", "KT_QUIET_MARK_AND_LIST"}) {
    SCOPED_TRACE(routine);
    ASSERT_TRUE(rs_.OpenRs(QStringLiteral(" EXEC %1 '02' ").arg(QLatin1String(routine))))
        << rs_.LastError().toStdString();
    EXPECT_EQ(rs_.FieldCount(), 2);
    const std::vector<std::string> rows = Rows(rs_);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(),
              std::string("M201|S-01") + (std::string(routine) == "KT_MARK_AND_LIST" ? "*" : "**"));
    // The procedure's own SET NOCOUNT ON ends with it: the session still counts.
    ASSERT_TRUE(rs_.ExecuteSql(
        QStringLiteral("UPDATE MK_MACHINE SET USE_YN = USE_YN WHERE MACH_CODE = 'M201'")));
    EXPECT_EQ(rs_.RowsAffected(), 1);
  }
  // The plant's own procedure, whatever it sets, still gives its lots.
  ASSERT_TRUE(rs_.OpenRs(StatementFixture(QStringLiteral("lot_list"))));
  EXPECT_GT(rs_.RecordCount(), 0);
}

// Text keys compare as the server's collation does: 'M103' = 'm103   ', but not '  M103'.
TEST_P(ServerRules, TextKeysIgnoreCaseAndTrailingBlanks) {
  const struct {
    const char* where;
    int found;
  } cases[] = {
      {"MACH_CODE = 'M103'", 1},
      {"MACH_CODE = 'm103'", 1},
      {"MACH_CODE = 'M103   '", 1},
      {"MACH_CODE = 'm103 '", 1},
      {"MACH_CODE = '  M103'", 0},
      {"MACH_CODE = 'M10'", 0},
      {"MACH_CODE = 'M1033'", 0},
      {"MACH_CODE IN ('m103  ')", 1},
      {"MACH_CODE < 'M103 ' AND MACH_CODE >= 'M102'", 1},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(rs_.OpenRs(
        QStringLiteral("SELECT COUNT(*) FROM MK_MACHINE WHERE %1").arg(QLatin1String(c.where))));
    EXPECT_EQ(rs_.FieldValue(0).toInt(), c.found) << c.where;
  }
}

// The server's rules for the expressions the program's statements use, value by value.
TEST_P(ServerRules, ExpressionsGiveTheServersValues) {
  const struct {
    const char* select;
    const char* value;
  } cases[] = {
      // Text + NULL is NULL (CONCAT_NULL_YIELDS_NULL): a board name with a missing part is empty.
      {"ISNULL('[' + NULL + '] ', 'null')", "null"},
      {"ISNULL(NULL, '') + 'x'", "x"},
      {"'a' + 'b' + ' KG'", "ab KG"},
      // A text compared with a number column converts to a number (the roll update's serial).
      {"(SELECT COUNT(*) FROM MK_DAYMAKE WHERE ORD_SERL = '1' AND MACH_CODE = 'M103' AND "
       "ROLL_NUM = 'A-03-24030101')",
       "1"},
      // LEN leaves trailing blanks uncounted; the blanks are still part of the value.
      {"LEN('ab  ')", "2"},
      {"LEN('ab  ' + 'c')", "5"},
      {"LEN(CONVERT(VARCHAR(20), GETDATE(), 120))", "19"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(rs_.OpenRs(QStringLiteral("SELECT ") + QString::fromUtf8(c.select)))
        << c.select << ": " << rs_.LastError().toStdString();
    EXPECT_EQ(rs_.FieldValue(0).toStdString(), c.value) << c.select;
  }
}

// Keys stored padded and in another case, as CHAR columns of the plant's server hold them, still
// join and filter: the roll history lists the same rolls with their workers' names.
TEST_P(ServerRules, TheHistoryFindsPaddedKeysOfAnotherCase) {
  const QString history = StatementFixture(QStringLiteral("roll_history"));
  ASSERT_TRUE(rs_.OpenRs(history));
  const std::vector<std::string> plain = Rows(rs_, {0, 5, 16});
  ASSERT_EQ(plain.size(), 4u);

  Behind(QStringLiteral("UPDATE MK_MACHINE SET FT_CODE = '01  ' WHERE FT_CODE = '01'"));
  Behind(
      QStringLiteral("UPDATE MK_DAYMAKE SET INS_SCODE = lower(INS_SCODE) || '   ' "
                     "WHERE MACH_CODE = 'M103'"));
  Behind(QStringLiteral(
      "UPDATE MK_DAYMAKE_MAIN SET LOT_NO = lower(LOT_NO) || ' ' WHERE MACH_CODE = 'M103'"));
  ASSERT_TRUE(rs_.OpenRs(history));
  EXPECT_EQ(Rows(rs_, {0, 5, 16}), plain);
}

// Keys written padded and in another case keep the indexes consistent under the rule the
// terminal compares by, and a roll number that differs only in its trailing blanks is the same
// roll, as on the server. (A program with SQLite's own NOCASE, such as the sqlite3 shell, orders
// keys that end in blanks differently; the terminal trims every value it writes.)
TEST_P(ServerRules, PaddedKeysKeepTheIndexesConsistent) {
  const QString count = QStringLiteral(
      "SELECT COUNT(*) FROM MK_DAYMAKE WHERE MACH_CODE = 'M103' AND JOB_DATE = '2024/03/01'");
  ASSERT_TRUE(rs_.OpenRs(count));
  const int before = rs_.FieldValue(0).toInt();
  for (const char* roll : {"A-03-24030190  ", "a-03-24030191", "A-03-2403010 "}) {
    ASSERT_TRUE(rs_.ExecuteSql(
        QStringLiteral(
            "INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, "
            "WEIGHT) VALUES ('2024/03/01', 'm103 ', 1, 'D', '%1', 'L24001-02  ', 10)")
            .arg(QLatin1String(roll))))
        << rs_.LastError().toStdString();
  }
  EXPECT_FALSE(rs_.ExecuteSql(
      QStringLiteral("INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM) "
                     "VALUES ('2024/03/01', 'M103', 1, 'D', 'A-03-24030190')")));
  QSqlQuery check(QSqlDatabase::database(db_.connector().Connection()));
  ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
  EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
  check.finish();
  ASSERT_TRUE(rs_.OpenRs(count));
  EXPECT_EQ(rs_.FieldValue(0).toInt(), before + 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerRules, ::testing::Values("sqlite", "sqlite-odbc"),
                         [](const auto& info) {
                           return std::string(info.param) == "sqlite" ? "QtSqlite" : "SqliteOdbc";
                         });

}  // namespace
}  // namespace kt
