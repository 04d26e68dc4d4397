// The T-SQL to SQLite rewriting, on texts alone. What the rewritten statements return is checked
// against a real database in test_statement_fixtures.
#include <gtest/gtest.h>

#include "database/tsql/TSqlDialect.h"

namespace kt {
namespace {

// Routine lookup for the translator. The name is compared in upper case, and nullopt means the
// routine does not exist, which the refusals report as "is not defined". Each routine sets up one
// case: parameter case, literals, several statements, a bad body.
std::optional<StoredRoutine> Routines(const QString& name) {
  const QString key = name.toUpper();
  // Upper-casing lets calls such as "execute dbo.chk" find CHK.
  if (key == QLatin1String("MAKE_JAN"))
    return StoredRoutine{"MAKE_JAN",
                         "FUNCTION",
                         {"@COM", "@SMP"},
                         "SELECT SUM(K) FROM T9 WHERE C = @COM AND D = @smp;"};
  if (key == QLatin1String("CHK"))
    return StoredRoutine{
        "CHK", "PROCEDURE", {"@P1", "@P2", "@P3", "@P4"}, "SELECT @P1 AS A, @P2, @P3, @P4, '@P1'"};
  if (key == QLatin1String("STEPS"))
    return StoredRoutine{"STEPS",
                         "PROCEDURE",
                         {"@P1"},
                         "UPDATE T SET A = @P1; SET NOCOUNT ON; DELETE FROM U WHERE B = ';'; "
                         "SELECT A FROM T WHERE A = @P1;"};
  if (key == QLatin1String("TWO_SELECTS"))
    return StoredRoutine{"TWO_SELECTS", "FUNCTION", {"@P1"}, "SELECT 1; SELECT @P1"};
  if (key == QLatin1String("BROKEN"))
    return StoredRoutine{"BROKEN", "PROCEDURE", {"@P1"}, "SELECT @P1, @OTHER"};
  return std::nullopt;
}

struct Case {
  // The input T-SQL and the exact SQLite text expected. Whitespace counts, which is why removed
  // clauses leave their spaces behind.
  const char* tsql;
  const char* sqlite;
};

class Rewrites : public ::testing::TestWithParam<Case> {};

TEST_P(Rewrites, GiveTheExpectedSqlite) {
  const Translation t = TranslateTSqlForSqlite(QString::fromUtf8(GetParam().tsql), Routines);
  ASSERT_TRUE(t.ok) << t.error.toStdString();
  // Compared as std::string so a mismatch prints both texts in full.
  EXPECT_EQ(t.sql.toStdString(), GetParam().sqlite);
}

// Worked points: "A.X * 2 + 'k'" gains parentheses because SQLite's || binds tighter than *, and
// "A.X * 2 || 'k'" would be A.X * (2 || 'k'). TOP 1 moves to LIMIT 1 before the trailing "\r\n".
// CONVERT(VARCHAR(10), ...) cuts to 10 characters with substr. RIGHT gets a CASE that yields ''
// for a length that is not positive. MAKE_JAN(...) becomes a scalar subquery with each argument in
// parentheses.
INSTANTIATE_TEST_SUITE_P(
    Dialect, Rewrites,
    ::testing::Values(
        // '+' joins texts when a literal or a text column stands beside it, and stays a sum
        // otherwise.
        Case{"SELECT '[' + Z.STYLE_NO + '] ' FROM T", "SELECT '[' || Z.STYLE_NO || '] ' FROM T"},
        Case{"SELECT E.MACH_NAME + X.FOO", "SELECT E.MACH_NAME || X.FOO"},
        Case{"SELECT A.WEIGHT + 1, A.RPM+A.THIS_COUNT - 2",
             "SELECT A.WEIGHT + 1, A.RPM+A.THIS_COUNT - 2"},
        Case{"SELECT 'O''Neil' + A.SNAME", "SELECT 'O''Neil' || A.SNAME"},
        Case{"SELECT A.X * 2 + 'k'", "SELECT (A.X * 2) || 'k'"},
        Case{"SELECT ('a' + A.Q) + A.R", "SELECT ('a' || A.Q) || A.R"},
        Case{"SELECT CASE WHEN A.S = 'x' THEN A.P ELSE 'y' END + ' - '",
             "SELECT CASE WHEN A.S = 'x' THEN A.P ELSE 'y' END || ' - '"},
        Case{"SELECT CASE WHEN A.S = 'x' THEN 1 ELSE 2 END + 3",
             "SELECT CASE WHEN A.S = 'x' THEN 1 ELSE 2 END + 3"},
        Case{"SELECT -A.N + 4 AS V", "SELECT -A.N + 4 AS V"},
        // Nothing inside a literal is touched.
        Case{"SELECT 'ISNULL(a, b) + GETDATE() [x] -- no' FROM T",
             "SELECT 'ISNULL(a, b) + GETDATE() [x] -- no' FROM T"},
        Case{"SELECT N'가' + A.LOT_NO", "SELECT '가' || A.LOT_NO"},
        // Functions.
        Case{"SELECT ISNULL(A.X, '') + 'z', isnull(X.WEIGHT, 0) as weight",
             "SELECT IFNULL(A.X, '') || 'z', IFNULL(X.WEIGHT, 0) as weight"},
        Case{"SELECT CONVERT(VARCHAR(10), A.N) + ' KG'",
             "SELECT substr(CASE WHEN typeof(A.N) = 'real' THEN printf('%.15g', A.N) "
             "ELSE CAST(A.N AS TEXT) END, 1, 10) || ' KG'"},
        Case{"SELECT CONVERT(VARCHAR(20), GETDATE(), 120) ",
             "SELECT strftime('%Y-%m-%d %H:%M:%S','now','localtime') "},
        Case{"SELECT CONVERT(VARCHAR(10), GETDATE(), 120)",
             "SELECT substr(strftime('%Y-%m-%d %H:%M:%S','now','localtime'), 1, 10)"},
        Case{"SELECT CONVERT(VARCHAR(10), A.INS_DATE, 111)",
             "SELECT strftime('%Y/%m/%d', A.INS_DATE)"},
        Case{"SELECT CONVERT(INT, A.RPM), CAST(A.K AS DECIMAL(9,1))",
             "SELECT CAST(A.RPM AS INTEGER), round(CAST(A.K AS REAL), 1)"},
        Case{"VALUES ('a', GETDATE(), 'b')",
             "VALUES ('a', strftime('%Y-%m-%d %H:%M:%S','now','localtime'), 'b')"},
        Case{"SELECT LEN(A.LOT_NO), SUBSTRING(A.X, 2, 3), LEFT(A.X, 2), RIGHT(A.X, 2)",
             "SELECT length(rtrim(A.LOT_NO)), substr(A.X, 2, 3), substr(A.X, 1, 2), "
             "CASE WHEN (2) > 0 THEN substr(A.X, -(2)) ELSE '' END"},
        Case{"SELECT LTRIM(RTRIM(TG_CODE)) + '-', CHARINDEX('-', A.ROLL_NUM)",
             "SELECT LTRIM(RTRIM(TG_CODE)) || '-', instr(A.ROLL_NUM, '-')"},
        Case{"SELECT COUNT(*), MAX(A.ROLL_NUM), A.* FROM T A LEFT OUTER JOIN U B ON 1 = 1",
             "SELECT COUNT(*), MAX(A.ROLL_NUM), A.* FROM T A LEFT OUTER JOIN U B ON 1 = 1"},
        // Statement-level rewriting.
        Case{" SET NOCOUNT ON \n SELECT 1", " \n SELECT 1"}, Case{" SET NOCOUNT OFF ", " "},
        Case{"SELECT TOP 1 ROLL_NUM FROM MK_DAYMAKE ORDER BY ROLL_NUM DESC \r\n",
             "SELECT ROLL_NUM FROM MK_DAYMAKE ORDER BY ROLL_NUM DESC LIMIT 1 \r\n"},
        Case{"SELECT (SELECT TOP (2) A FROM T) FROM U", "SELECT (SELECT A FROM T LIMIT 2) FROM U"},
        Case{"SELECT A FROM dbo.MK_MACHINE M WITH (NOLOCK) WHERE M.B = 1",
             "SELECT A FROM MK_MACHINE M  WHERE M.B = 1"},
        Case{"INSERT INTO MK_DAYMAKE  (A, B) \r\n VALUES ( 'x', 1)",
             "INSERT INTO MK_DAYMAKE  (A, B) \r\n VALUES ( 'x', 1)"},
        Case{
            "UPDATE dbo.MK_ROLL_ORDER SET HIDE_YN = 'Y' FROM T (NOLOCK) JOIN U WITH (NOLOCK) ON 1 = 1",
            "UPDATE MK_ROLL_ORDER SET HIDE_YN = 'Y' FROM T JOIN U  ON 1 = 1"},
        Case{"SELECT [ROLL NUM] FROM [MK_DAYMAKE]", "SELECT \"ROLL NUM\" FROM \"MK_DAYMAKE\""},
        Case{"SELECT 1;  ", "SELECT 1"},
        Case{"SELECT DISTINCT A.X FROM (SELECT ALL B.X FROM B) A",
             "SELECT DISTINCT A.X FROM (SELECT ALL B.X FROM B) A"},
        // A LIKE pattern's bracketed wildcards become escaped characters, as SQLite's LIKE
        // knows no brackets; a pattern without brackets stays as written.
        Case{"SELECT A FROM T WHERE N LIKE 'A[_]B 100[%][[]1]%' AND M NOT LIKE 'x\\[_]'",
             "SELECT A FROM T WHERE N LIKE 'A\\_B 100\\%\\[1]%' ESCAPE '\\' AND M NOT LIKE "
             "'x\\\\\\_' ESCAPE '\\'"},
        Case{"SELECT A FROM T WHERE N LIKE 'O''N\\%' ", "SELECT A FROM T WHERE N LIKE 'O''N\\%' "},
        // Routines: a function becomes its body with each parameter as its argument; a
        // procedure call becomes its body with each parameter as the literal.
        Case{"SELECT DBO.MAKE_JAN(A.COM_CODE, ISNULL(B.SMP_NO, '')) AS Title",
             "SELECT (SELECT SUM(K) FROM T9 WHERE C = (A.COM_CODE) AND D = (IFNULL(B.SMP_NO, ''))) "
             "AS Title"},
        Case{" EXEC CHK 'a''b', '',  5,\r\n -1 ", "SELECT 'a''b' AS A, '', 5, -1, '@P1'"},
        Case{"SET NOCOUNT ON\nexecute dbo.chk 'x', NULL, 0, '';",
             "SELECT 'x' AS A, NULL, 0, '', '@P1'"}));

struct Refusal {
  // Only part of the error text is given, so the wording around it may change while the construct
  // still has to be named.
  const char* tsql;
  const char* message;  // part of the error text, naming the construct
};

class Refuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refuses, WithAMessageNamingTheConstruct) {
  const Translation t = TranslateTSqlForSqlite(QString::fromUtf8(GetParam().tsql), Routines);
  // A refusal must not report ok; the text it did produce is printed to show what slipped through.
  EXPECT_FALSE(t.ok) << "translated to: " << t.sql.toStdString();
  EXPECT_TRUE(t.error.contains(QString::fromUtf8(GetParam().message)))
      << "error was: " << t.error.toStdString();
}

// Examples: EXEC CHK 'a' gives one argument where CHK lists four. "'a' + A.X - 'b'" is refused
// because the '+' became text joining and '-' cannot apply to text. LIKE '[a-c]%' is refused
// because only one-character brackets such as [_] can become escaped characters, not a range. A
// trailing SELECT after the last EXEC argument is reported as a missing comma.
INSTANTIATE_TEST_SUITE_P(
    Dialect, Refuses,
    ::testing::Values(Refusal{"SELECT 'a' + A.X - 'b'", "'-' between text"},
                      Refusal{"DECLARE @X INT", "DECLARE"},
                      Refusal{"SELECT A FROM T WHERE B = @X", "variable @X"},
                      Refusal{"EXEC NOPROC 'a'", "NOPROC is not defined"},
                      Refusal{"EXEC CHK 'a'", "takes 4 arguments, the statement gives 1"},
                      Refusal{"EXEC CHK @P1 = 'a'", "named or variable"},
                      Refusal{"EXEC CHK 'a', A.B", "not a literal"},
                      Refusal{"EXEC CHK 'a', 'b', 'c', 'd' SELECT 1", "expected a comma"},
                      Refusal{"EXEC MAKE_JAN 'a', 'b'", "is a function, not a procedure"},
                      Refusal{"EXEC BROKEN 'a'", "@OTHER"},
                      Refusal{"SELECT DBO.UNKNOWN(1)", "UNKNOWN is not defined"},
                      Refusal{"SELECT SOUNDEX(A.X)", "SOUNDEX is not defined"},
                      Refusal{"SELECT CHK('a', 'b', 'c', 'd')", "is a procedure, not a function"},
                      Refusal{"SELECT CONVERT(VARCHAR(10), GETDATE(), 999)", "style 999"},
                      Refusal{"SELECT CONVERT(VARCHAR(10), GETDATE())", "without a style"},
                      Refusal{"SELECT CONVERT(DATETIME, A.X)", "DATETIME"},
                      Refusal{"SELECT 1; SELECT 2", "more than one statement"},
                      Refusal{"SELECT 'abc", "unterminated string"}, Refusal{"SELECT (1", "')'"},
                      Refusal{"SELECT 1)", "unbalanced"},
                      Refusal{"SELECT CASE WHEN 1 = 1 THEN 2", "CASE without END"},
                      Refusal{"SELECT TOP 10 PERCENT A FROM T", "PERCENT"},
                      Refusal{"SELECT A FROM T WITH (INDEX(IX))", "WITH"},
                      Refusal{"SET ROWCOUNT 10", "SET"},
                      Refusal{"SELECT A FROM T WHERE A !< 3", "!<"},
                      Refusal{"SELECT A FROM T WHERE N LIKE '[a-c]%'", "LIKE pattern '[a-c]%'"}));

// A procedure of several statements runs them in order; its own SET NOCOUNT holds from there on
// and stays inside the translation.
TEST(Dialect, ProcedureStatementsRunInOrder) {
  // The statements before the procedure's last SELECT go into before, in order. The procedure's
  // own SET NOCOUNT ON applies to the DELETE that follows it and to the final SELECT, but not to
  // the UPDATE before it.
  const Translation t = TranslateTSqlForSqlite(QStringLiteral("EXEC STEPS 'x'"), Routines);
  ASSERT_TRUE(t.ok) << t.error.toStdString();
  ASSERT_EQ(t.before.size(), 2u);
  EXPECT_EQ(t.before[0].sql, QStringLiteral("UPDATE T SET A = 'x'"));
  EXPECT_FALSE(t.before[0].noCount);
  EXPECT_EQ(t.before[1].sql, QStringLiteral("DELETE FROM U WHERE B = ';'"));
  EXPECT_TRUE(t.before[1].noCount);
  EXPECT_EQ(t.sql, QStringLiteral("SELECT A FROM T WHERE A = 'x'"));
  EXPECT_TRUE(t.noCount);

  // A function call stands inside an expression, so a body of two SELECTs cannot be inlined and is
  // refused.
  const Translation f = TranslateTSqlForSqlite(QStringLiteral("SELECT TWO_SELECTS(1)"), Routines);
  EXPECT_FALSE(f.ok);
  EXPECT_TRUE(f.error.contains(QLatin1String("must be one SELECT"))) << f.error.toStdString();
}

// The session's NOCOUNT as a batch leaves it: only the batch's own last SET counts, never a word
// inside a string or a comment.
TEST(Dialect, NoCountSetByTheBatch) {
  const struct {
    const char* tsql;
    // nullopt means the batch itself sets nothing. A later SET overrides an earlier one, so ON
    // then OFF gives false. The SET inside EXEC STEPS belongs to the translation, not to the
    // batch.
    std::optional<bool> state;
  } cases[] = {
      {" SET NOCOUNT ON \n SELECT 1", true},
      {"set nocount off", false},
      {"SET NOCOUNT ON; SELECT 1; SET NOCOUNT OFF", false},
      {"SELECT 'SET NOCOUNT ON'", std::nullopt},
      {"-- SET NOCOUNT ON\nSELECT 1", std::nullopt},
      {"EXEC STEPS 'x'", std::nullopt},
      {"SELECT 1", std::nullopt},
  };
  // Twice: the second time the answers are the ones kept for the texts.
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases)
      EXPECT_EQ(NoCountSetBy(QString::fromUtf8(c.tsql)), c.state) << c.tsql;
}

TEST(Dialect, WithoutRoutinesEveryRoutineCallIsRefused) {
  // An empty RoutineLookup knows no routines, so even CHK is refused, and the message names it.
  const Translation t = TranslateTSqlForSqlite(QStringLiteral("EXEC CHK 'a'"), RoutineLookup());
  EXPECT_FALSE(t.ok);
  EXPECT_TRUE(t.error.contains(QLatin1String("CHK"))) << t.error.toStdString();
}

}  // namespace
}  // namespace kt
