// Statements that differ only in their values run on the embedded database as one prepared
// query with the values bound. A bound value must land exactly as the same value written into
// the text would: same text, same number type, '' never NULL; anything the shape cannot carry
// runs as its text.
#include <gtest/gtest.h>

#include <cstring>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "DbTestSupport.h"
#include "database/SqlBuilder.h"
#include "database/SqliteStatement.h"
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

// Several texts in one statement, each bound from its own place: none may take another's
// characters, whatever their lengths and characters.
TEST(BoundStatements, EveryTextOfAStatementIsStoredAsItsOwn) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  const QSqlDatabase handle = QSqlDatabase::database(db.connector().Connection());
  ASSERT_TRUE(QSqlQuery(handle).exec(QStringLiteral("CREATE TABLE KT_TEXTS (A, B, C, D, E)")));
  DbRecordset rs;
  rs.Connection(db.connector());
  const QStringList rows[] = {
      {QStringLiteral("M1030301-01"), QString(), QStringLiteral("거래처"), QStringLiteral("x"),
       QStringLiteral("O'Neil")},
      {QStringLiteral("a"), QStringLiteral("longer than the first one"), QStringLiteral("b"),
       QStringLiteral("검사"), QString()},
  };
  for (const QStringList& texts : rows) {
    SqlBuilder insert;
    insert.raw(QStringLiteral("INSERT INTO KT_TEXTS (A, B, C, D, E) VALUES ('"));
    for (int i = 0; i < texts.size(); ++i)
      insert.quoted(texts[i]).raw(i + 1 < texts.size() ? QStringLiteral("', '")
                                                       : QStringLiteral("')"));
    const SqlStatement built = insert.buildBindable();
    ASSERT_NE(db.connector().Statements().BoundStatement(built), nullptr);
    ReleaseStatement(db.connector().Statements().BoundStatement(built));
    ASSERT_TRUE(rs.ExecuteSql(built)) << rs.LastError().toStdString();
    ASSERT_TRUE(rs.ExecuteSql(AsTextOnly(built))) << rs.LastError().toStdString();
  }
  QSqlQuery q(handle);
  ASSERT_TRUE(q.exec(QStringLiteral(
      "SELECT quote(A), quote(B), quote(C), quote(D), quote(E) FROM KT_TEXTS ORDER BY ROWID")));
  std::vector<std::string> stored;
  while (q.next()) {
    QStringList cells;
    for (int c = 0; c < 5; ++c) cells << q.value(c).toString();
    stored.push_back(cells.join(QLatin1Char('|')).toStdString());
  }
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[0], stored[1]);
  EXPECT_EQ(stored[2], stored[3]);
  EXPECT_EQ(stored[0], "'M1030301-01'|''|'거래처'|'x'|'O''Neil'");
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
                     QStringLiteral(""),
                     QString(),
                     QString()};
  const SqlStatement one = RollInsertStatement(v);
  sqlite3_stmt* first = db.connector().Statements().BoundStatement(one);
  ASSERT_NE(first, nullptr);
  ReleaseStatement(first);
  v.rollNo = QStringLiteral("M1030301-02");
  v.realKg = QStringLiteral("20");
  v.lotNo = QStringLiteral("L'2");
  // Between two saves the operator presses machine after machine: their board and list texts
  // must not push the save's queries out, or each save would prepare them again.
  DbRecordset rs;
  rs.Connection(db.connector());
  for (int machine = 0; machine < 40; ++machine)
    ASSERT_TRUE(rs.OpenRs(
        QStringLiteral("SELECT MACH_NAME FROM MK_MACHINE WHERE MACH_CODE = 'M%1'").arg(machine)));
  const SqlStatement two = RollInsertStatement(v);
  sqlite3_stmt* second = db.connector().Statements().BoundStatement(two);
  EXPECT_EQ(second, first);
  if (second) ReleaseStatement(second);
  // Statements not built for binding (their plan may hang on the values) run as their text.
  EXPECT_EQ(db.connector().Statements().BoundStatement(SqlBuilder()
                                                           .raw(QStringLiteral("SELECT '"))
                                                           .quoted(QStringLiteral("x"))
                                                           .raw(QStringLiteral("'"))
                                                           .build()),
            nullptr);
  // Other backends run the text.
  FixtureDb odbc(QStringLiteral("sqlite-odbc"));
  ASSERT_TRUE(odbc.ok());
  EXPECT_EQ(odbc.connector().Statements().BoundStatement(RollInsertStatement(v)), nullptr);
}

// A shape SQLite refuses now (its table is not there yet) is not refused for good: once the
// table is there the same shape binds and stores its row.
TEST(BoundStatements, AShapeRefusedOnceBindsOnceItCanBePrepared) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  auto insert = [](const char* key) {
    return SqlBuilder()
        .raw(QStringLiteral("INSERT INTO KT_LATER (K) VALUES ('"))
        .quoted(QString::fromLatin1(key))
        .raw(QStringLiteral("')"))
        .buildBindable();
  };
  EXPECT_EQ(db.connector().Statements().BoundStatement(insert("a")), nullptr);
  EXPECT_FALSE(rs.ExecuteSql(insert("a")));
  ASSERT_TRUE(QSqlQuery(QSqlDatabase::database(db.connector().Connection()))
                  .exec(QStringLiteral("CREATE TABLE KT_LATER (K TEXT)")));
  const SqlStatement b = insert("b");
  sqlite3_stmt* bound = db.connector().Statements().BoundStatement(b);
  EXPECT_NE(bound, nullptr);
  if (bound) ReleaseStatement(bound);
  ASSERT_TRUE(rs.ExecuteSql(insert("c"))) << rs.LastError().toStdString();
  ASSERT_TRUE(rs.OpenRs(QStringLiteral("SELECT K FROM KT_LATER")));
  EXPECT_EQ(Rows(rs), (std::vector<std::string>{"c"}));
}

// A bound statement runs past Qt's query object, so its failures must still read as Qt words them
// for the same statement run as its text: the reason goes to the log and the error box.
TEST(BoundStatements, ABoundStatementFailsAsItsTextDoes) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  const QSqlDatabase handle = QSqlDatabase::database(db.connector().Connection());
  QSqlQuery(handle).exec(QStringLiteral("CREATE TABLE KT_BIND (K INTEGER PRIMARY KEY, N)"));
  QSqlQuery(handle).exec(
      QStringLiteral("INSERT INTO KT_BIND VALUES (1, 5), (2, -9223372036854775807 - 1)"));
  DbRecordset rs;
  rs.Connection(db.connector());
  auto insert = [](const char* key) {
    return SqlBuilder()
        .raw(QStringLiteral("INSERT INTO KT_BIND (K, N) VALUES ("))
        .number(QString::fromLatin1(key))
        .raw(QStringLiteral(", 0)"))
        .buildBindable();
  };
  // abs() of the smallest integer fails on the second row, after a first row was read.
  auto overflow = [](const char* from) {
    return SqlBuilder()
        .raw(QStringLiteral("SELECT abs(N) FROM KT_BIND WHERE K >= "))
        .number(QString::fromLatin1(from))
        .raw(QStringLiteral(" ORDER BY K"))
        .buildBindable();
  };
  for (const SqlStatement& s : {insert("1"), overflow("0"), overflow("2")}) {
    const bool write = s.text.startsWith(QLatin1String("INSERT"));
    ASSERT_NE(db.connector().Statements().BoundStatement(s), nullptr) << s.text.toStdString();
    ASSERT_FALSE(write ? rs.ExecuteSql(AsTextOnly(s)) : rs.OpenRs(AsTextOnly(s)));
    const QString asText = rs.LastError();
    EXPECT_FALSE(write ? rs.ExecuteSql(s) : rs.OpenRs(s));
    EXPECT_EQ(rs.LastError(), asText) << s.text.toStdString();
    EXPECT_TRUE(rs.Eof());
  }
  // The transaction statements run past Qt's query object too.
  ASSERT_TRUE(rs.BeginTrans());
  QSqlQuery second(handle);
  ASSERT_FALSE(second.exec(QStringLiteral("BEGIN IMMEDIATE")));
  EXPECT_FALSE(rs.BeginTrans());
  EXPECT_EQ(rs.LastError(), second.lastError().text());
  ASSERT_TRUE(rs.CommitTrans());
  ASSERT_FALSE(second.exec(QStringLiteral("COMMIT")));
  EXPECT_FALSE(rs.CommitTrans());
  EXPECT_EQ(rs.LastError(), second.lastError().text());
  // Nothing is left bound or standing: the table can go.
  EXPECT_TRUE(rs.ExecuteSql(QStringLiteral("DROP TABLE KT_BIND"))) << rs.LastError().toStdString();
}

// Every value of every saved roll passes the number check, gets a stand-in and, for a number, is
// converted for binding; all are written by hand and must agree with what they replace.
TEST(BoundStatements, NumberCheckAndStandInsAgreeWithTheirDefinitions) {
  const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
  QStringList cases = {"",    " ",      "0",     "-0",    "+5",  "12.",
                       ".5",  "-.5",    "1.2.3", ".",     "+",   "-",
                       "+-1", "1e5",    " 7 ",   "\t8\n", "1 2", "0x10",
                       "1,5", "١٢",     "１２",  "12\n",  "12a", "99999999999999999999",
                       "- 1", "\u00a03"};
  QRandomGenerator random(24);
  const QString alphabet = QStringLiteral("+-.0123456789 a\t٣");
  for (int i = 0; i < 20000; ++i) {
    QString s;
    for (int n = random.bounded(6); n > 0; --n) s += alphabet[random.bounded(alphabet.size())];
    cases << s;
  }
  for (const QString& c : cases)
    EXPECT_EQ(IsSqlNumber(c), number.match(c.trimmed()).hasMatch()) << c.toStdString();
  // Bound numbers: the same integer or double Qt's own conversion gives.
  QStringList numbers = {"0",
                         "-0",
                         "+5",
                         "007",
                         "12.",
                         ".5",
                         "-.5",
                         "+0.1",
                         "18.38",
                         "-3.25",
                         "9223372036854775807",
                         "9223372036854775808",
                         "-9223372036854775809",
                         "99999999999999999999",
                         "0.30000000000000004",
                         "1" + QString(70, '0'),
                         "2.2250738585072011e-308",
                         "4.9406564584124654"};
  for (int i = 0; i < 20000; ++i) {
    QString s = random.bounded(3) == 0 ? QStringLiteral("-") : QString();
    for (int n = random.bounded(1, 20); n > 0; --n) s += QChar(u'0' + random.bounded(10));
    s.insert(random.bounded(s.size() + 1), QLatin1Char('.'));
    numbers << s;
  }
  for (const QString& n : numbers) {
    bool whole = false;
    const qlonglong w = n.contains(QLatin1Char('.')) ? 0 : n.toLongLong(&whole);
    EXPECT_EQ(WholeNumberOf(n).has_value(), whole) << n.toStdString();
    if (whole) {
      EXPECT_EQ(*WholeNumberOf(n), w) << n.toStdString();
    } else if (IsSqlNumber(n)) {
      const double expected = n.toDouble(), got = RealNumberOf(n);
      EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << n.toStdString();
    }
  }
  for (int i : {0, 1, 9, 10, 99, 123456, 999999, 1000000, 2147483647}) {
    EXPECT_EQ(SqlValueStandIn(i, true),
              QStringLiteral("80159273%1").arg(i, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(SqlValueStandIn(i, false), QStringLiteral("\x01%1\x01").arg(i));
  }
}

}  // namespace
}  // namespace kt
