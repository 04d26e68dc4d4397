// Statements that differ only in their values run on the embedded database as one prepared
// query with the values bound. A bound value must land exactly as the same value written into
// the text would: same text, same number type, '' never NULL; anything the shape cannot carry
// runs as its text.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "DbTestSupport.h"
#include "database/SqlBuilder.h"
#include "rolls/RollInsertStatement.h"

namespace kt {
namespace {

using test::FixtureDb;
using test::Rows;

// A statement run as its text alone, the way every statement ran before values were bound.
SqlStatement AsTextOnly(const SqlStatement& built) {
  SqlStatement plain;
  plain.text = built.text;
  return plain;
}

// What SQLite stored, with the storage type of each cell.
std::vector<std::string> Stored(DbConnector& connector) {
  QSqlQuery q(QSqlDatabase::database(connector.Connection()));
  EXPECT_TRUE(q.exec(QStringLiteral(
      "SELECT K, quote(T), typeof(T), quote(N), typeof(N) FROM KT_BIND ORDER BY K, ROWID")));
  std::vector<std::string> out;
  while (q.next()) {
    QStringList cells;
    for (int c = 0; c < 5; ++c) cells << q.value(c).toString();
    out.push_back(cells.join(QLatin1Char('|')).toStdString());
  }
  return out;
}

TEST(BoundStatements, ABoundValueIsStoredExactlyAsTheWrittenOne) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  // Columns without a type keep whatever SQLite is handed: the storage type shows the binding.
  ASSERT_TRUE(QSqlQuery(QSqlDatabase::database(db.connector().Connection()))
                  .exec(QStringLiteral("CREATE TABLE KT_BIND (K, T, N)")));
  DbRecordset rs;
  rs.Connection(db.connector());
  const struct {
    const char* text;
    const char* number;
  } cases[] = {
      {"plain", "7"},
      {"", "007"},
      {"O'Neil ''x'' '", "-3.25"},
      {"거래처 01", "12."},
      {"\x01"
       "0\x01",
       ".5"},
      {"80159273000001", "+5"},
      {"  blanks kept inside  ", "99999999999999999999"},
      {"-- not a comment /*", "-0"},
  };
  int k = 0;
  for (const auto& c : cases) {
    const SqlStatement built = SqlBuilder()
                                   .raw(QStringLiteral("INSERT INTO KT_BIND (K, T, N) VALUES ("))
                                   .number(QString::number(k++))
                                   .raw(QStringLiteral(", '"))
                                   .quoted(QString::fromUtf8(c.text))
                                   .raw(QStringLiteral("', "))
                                   .number(QString::fromUtf8(c.number))
                                   .raw(QStringLiteral(")"))
                                   .buildBindable();
    ASSERT_TRUE(rs.ExecuteSql(built)) << c.text << ": " << rs.LastError().toStdString();
    EXPECT_EQ(rs.RowsAffected(), 1);
    ASSERT_TRUE(rs.ExecuteSql(AsTextOnly(built))) << rs.LastError().toStdString();
  }
  const std::vector<std::string> stored = Stored(db.connector());
  ASSERT_EQ(stored.size(), 2 * std::size(cases));
  for (size_t i = 0; i < stored.size(); i += 2) EXPECT_EQ(stored[i], stored[i + 1]);
  EXPECT_EQ(stored[2], "1|''|text|7|integer");  // '' is text, not NULL
  EXPECT_EQ(stored[6], "3|'거래처 01'|text|12.0|real");
}

TEST(BoundStatements, RowsOfBoundQueriesMatchTheirTexts) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  auto machines = [](const QString& code, const QString& top) {
    return SqlBuilder()
        .raw(QStringLiteral("SELECT TOP "))
        .number(top)
        .raw(QStringLiteral(" MACH_CODE, '"))
        .quoted(code)
        .raw(QStringLiteral("' + MACH_NAME FROM MK_MACHINE WHERE MACH_CODE >= '"))
        .quoted(code)
        .raw(QStringLiteral("' ORDER BY MACH_CODE"))
        .buildBindable();
  };
  // A value inside a larger literal cannot be bound alone: it runs as text.
  auto like = [](const QString& part) {
    return SqlBuilder()
        .raw(QStringLiteral("SELECT MACH_CODE FROM MK_MACHINE WHERE MACH_NAME LIKE '%"))
        .quoted(part)
        .raw(QStringLiteral("%' ORDER BY MACH_CODE"))
        .buildBindable();
  };
  SqlStatement changed = machines(QStringLiteral("M1"), QStringLiteral("3"));
  changed.text.replace(QStringLiteral("ORDER BY MACH_CODE"), QStringLiteral("ORDER BY 1 DESC"));
  const SqlStatement statements[] = {
      machines(QStringLiteral("M1"), QStringLiteral("3")),
      machines(QStringLiteral("M2"), QStringLiteral("2")),
      machines(QStringLiteral("x' OR '1'='1"), QStringLiteral("9")),
      like(QStringLiteral("-")),
      like(QStringLiteral("0")),
      changed,  // text changed after it was built: the text holds
  };
  for (const SqlStatement& s : statements) {
    ASSERT_TRUE(rs.OpenRs(AsTextOnly(s))) << rs.LastError().toStdString();
    const std::vector<std::string> expected = Rows(rs);
    ASSERT_TRUE(rs.OpenRs(s)) << rs.LastError().toStdString();
    EXPECT_EQ(Rows(rs), expected) << s.text.toStdString();
  }
  ASSERT_TRUE(rs.OpenRs(statements[1]));
  EXPECT_EQ(rs.RecordCount(), 2);
}

TEST(BoundStatements, EverySavedRollRunsTheOneQueryPreparedForItsShape) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  RollInsertValues v{QStringLiteral("2024/03/01"),
                     QStringLiteral("M103"),
                     QStringLiteral("1"),
                     QStringLiteral("D"),
                     QStringLiteral("M1030301-01"),
                     QStringLiteral("L1"),
                     QStringLiteral("18"),
                     QStringLiteral("10"),
                     QStringLiteral("12.4"),
                     QStringLiteral("12.35"),
                     QStringLiteral("01"),
                     QStringLiteral("W01"),
                     QStringLiteral("")};
  QSqlQuery* first = db.connector().BoundQuery(RollInsertStatement(v));
  ASSERT_NE(first, nullptr);
  v.rollNo = QStringLiteral("M1030301-02");
  v.realKg = QStringLiteral("20");
  v.lotNo = QStringLiteral("L'2");
  EXPECT_EQ(db.connector().BoundQuery(RollInsertStatement(v)), first);
  // Statements not built for binding (their plan may hang on the values) run as their text.
  EXPECT_EQ(db.connector().BoundQuery(SqlBuilder()
                                          .raw(QStringLiteral("SELECT '"))
                                          .quoted(QStringLiteral("x"))
                                          .raw(QStringLiteral("'"))
                                          .build()),
            nullptr);
  // Other backends run the text.
  FixtureDb odbc(QStringLiteral("sqlite-odbc"));
  ASSERT_TRUE(odbc.ok());
  EXPECT_EQ(odbc.connector().BoundQuery(RollInsertStatement(v)), nullptr);
}

}  // namespace
}  // namespace kt
