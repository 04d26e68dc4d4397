// Rows read one at a time (DbRecordset::ReadRs) against the record set's own texts: every cell's
// text and number must be what OpenRs and ParseNumber make of it, on each embedded backend.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "DbTestSupport.h"
#include "base/NumberFormat.h"
#include "database/DbRow.h"

namespace kt {
namespace {

using test::FixtureDb;

SqlStatement Text(const QString& sql) {
  SqlStatement s;
  s.text = sql;
  return s;
}

// One value of every storage type and the texts that read as numbers only nearly.
const char* const kValues[] = {"12.5",
                               "20.0",
                               "0.1 + 0.2",
                               "1e20",
                               "-0.0",
                               "1e-7",
                               "123456789012.345",
                               "2.0 / 3",
                               "1e15 + 0.3",
                               "9e999",
                               "-9e999",
                               "0.05",
                               "9007199254740993",
                               "-5",
                               "0",
                               "'12.50'",
                               "' 7 '",
                               "'abc'",
                               "''",
                               "'한글 블랙'",
                               "'ascii then é'",
                               "CAST(x'41FF42' AS TEXT)",
                               "CAST(x'410042' AS TEXT)",
                               "CAST(x'7F' AS TEXT)",
                               "CAST(x'EFBFBF41' AS TEXT)",
                               "CAST(x'EFBFBE' AS TEXT)",
                               "CAST(x'EFBBBF41' AS TEXT)",
                               "CAST(x'41C080' AS TEXT)",
                               "CAST(x'E08080' AS TEXT)",
                               "CAST(x'EDA080EDB080' AS TEXT)",
                               "CAST(x'F09F9880' AS TEXT)",
                               "CAST(x'F48FBFBF' AS TEXT)",
                               "CAST(x'F4908080' AS TEXT)",
                               "CAST(x'41E4B8' AS TEXT)",
                               "CAST(x'E4B841' AS TEXT)",
                               "CAST(x'C2A0' AS TEXT)",
                               "'1e3'",
                               "'+5'",
                               "'.5'",
                               "'0x10'",
                               "NULL",
                               "x'3132'",
                               "x'FF'"};

struct Cell {
  std::string text;
  bool number = false;
  double value = 0;
  bool operator==(const Cell& o) const {
    // Bit for bit: -0 is not 0 to a reader that formats it.
    return text == o.text && number == o.number && std::memcmp(&value, &o.value, sizeof value) == 0;
  }
};

std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << '"' << c.text << "\" " << (c.number ? std::to_string(c.value) : "no number");
}

// Straight on the file through Qt's SQLite driver, past the statement translator; `same` runs it
// on the connector's own connection instead (embedded backend only).
bool Exec(FixtureDb& db, const QString& sql, bool same = false) {
  const QString name = same ? db.connector().Connection() : QStringLiteral("setup ") + db.path();
  if (!same && !QSqlDatabase::contains(name)) {
    QSqlDatabase setup = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    setup.setDatabaseName(db.path());
    EXPECT_TRUE(setup.open());
  }
  QSqlQuery q(QSqlDatabase::database(name));
  const bool ok = q.exec(sql);
  EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  return ok;
}

class RowStream : public ::testing::TestWithParam<const char*> {};

TEST_P(RowStream, EveryCellReadsAsTheRecordSetsTextAndItsNumber) {
  FixtureDb db(QString::fromLatin1(GetParam()));
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  ASSERT_TRUE(Exec(db, QStringLiteral("CREATE TABLE KT_CELLS (N INTEGER, V)")));
  for (size_t k = 0; k < std::size(kValues); ++k)
    ASSERT_TRUE(Exec(db, QStringLiteral("INSERT INTO KT_CELLS VALUES (%1, %2)")
                             .arg(k)
                             .arg(QString::fromUtf8(kValues[k]))));
  const QString sql = QStringLiteral("SELECT V, N FROM KT_CELLS ORDER BY N");

  std::vector<Cell> expected;
  std::vector<QString> texts;
  ASSERT_TRUE(rs.OpenRs(sql));
  for (; !rs.Eof(); rs.MoveNext())
    for (int c = 0; c < rs.FieldCount(); ++c) {
      texts.push_back(rs.FieldValue(c));
      Cell cell{rs.FieldValue(c).toStdString()};
      cell.number = ParseNumber(rs.FieldValue(c), &cell.value);
      expected.push_back(cell);
    }
  ASSERT_EQ(expected.size(), std::size(kValues) * 2);

  // Twice: the statement kept prepared starts again from its first row. The second run reads
  // each text against an equal one, which comes back shared, and against others (one a character
  // longer or shorter, or differing in its last one), which do not.
  const QString other = QStringLiteral("none of these");
  for (int run = 0; run < 2; ++run) {
    std::vector<Cell> streamed;
    ASSERT_TRUE(rs.ReadRs(Text(sql), [&](const DbRow& row) {
      EXPECT_EQ(row.Count(), 2);
      for (int c = 0; c < row.Count(); ++c) {
        const QString& equal = texts[streamed.size()];
        QString text = row.Text(c);
        if (run == 1) {
          for (const QString& unlike :
               {other, equal + QLatin1Char('x'), equal.chopped(equal.isEmpty() ? 0 : 1),
                equal.isEmpty() ? QStringLiteral("x")
                                : equal.chopped(1) + QChar(equal.back().unicode() ^ 1)}) {
            if (unlike == equal) continue;
            const QString read = row.Text(c, unlike);
            EXPECT_EQ(read, text);
            EXPECT_NE(read.constData(), unlike.constData()) << read.toStdString();
          }
          text = row.Text(c, equal);
          if (!equal.isEmpty()) {
            EXPECT_EQ(text.constData(), equal.constData()) << text.toStdString();
          }
        }
        Cell cell{text.toStdString()};
        cell.number = row.Number(c, &cell.value);
        streamed.push_back(cell);
      }
      return true;
    })) << rs.LastError().toStdString();
    ASSERT_EQ(streamed.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
      EXPECT_EQ(streamed[k], expected[k]) << "value " << kValues[k / 2] << ", column " << k % 2;
    EXPECT_EQ(rs.RecordCount(), 0);
  }
}

// A double's cell text is Qt's 15-digit general form, whatever the value: whole, fractional,
// tiny, huge, subnormal, with 16 or 17 digits, negative.
TEST(CellText, ADoubleReadsAsQtsFifteenDigitForm) {
  std::vector<double> values = {1,
                                -1,
                                20,
                                12.5,
                                0.1 + 0.2,
                                1e15,
                                1e14,
                                999999999999999.0,
                                1e16,
                                123456789012345.0,
                                1234567890123456.0,
                                0.0001,
                                0.00001,
                                1e-300,
                                5e-324,
                                -8.4063958401829909e-310,
                                1.7976931348623157e308,
                                1e100,
                                2.675,
                                1e21,
                                9.99999999999999e14,
                                0.0,
                                -0.0};
  std::mt19937_64 random(24);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = random();
    double v = 0;
    switch (i % 4) {
      case 0:
        std::memcpy(&v, &bits, sizeof v);
        break;
      case 1:
        v = double(int64_t(bits % 100000000)) / 100.0 * ((bits >> 40 & 1) ? 1 : -1);
        break;
      case 2:
        v = double(bits % 2000000) / 1000.0;
        break;
      default:
        v = std::ldexp(double(bits % (1ull << 53)), int(bits >> 56) - 120);
        break;
    }
    values.push_back(v);
  }
  for (double v : values)
    ASSERT_EQ(CellText(QVariant(v)), QString::number(v, 'g', 15)) << std::hexfloat << v;
}

TEST_P(RowStream, AReaderStopsTheReadingAndAFailureIsReported) {
  FixtureDb db(QString::fromLatin1(GetParam()));
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  ASSERT_TRUE(Exec(db, QStringLiteral("CREATE TABLE KT_CELLS (N INTEGER)")));
  ASSERT_TRUE(Exec(db, QStringLiteral("INSERT INTO KT_CELLS VALUES (1), (2), (3)")));
  int seen = 0;
  EXPECT_TRUE(rs.ReadRs(Text(QStringLiteral("SELECT N FROM KT_CELLS ORDER BY N")),
                        [&](const DbRow&) { return ++seen < 2; }));
  EXPECT_EQ(seen, 2);
  // The statement let go of the table: SQLite refuses to drop a table a statement of the same
  // connection still reads.
  EXPECT_TRUE(Exec(db, QStringLiteral("DROP TABLE KT_CELLS"),
                   db.connector().Backend() == DbBackend::EmbeddedSqlite));

  seen = 0;
  EXPECT_FALSE(rs.ReadRs(Text(QStringLiteral("SELECT N FROM KT_CELLS")), [&](const DbRow&) {
    ++seen;
    return true;
  }));
  EXPECT_EQ(seen, 0);
  EXPECT_TRUE(rs.LastError().contains(QLatin1String("KT_CELLS"))) << rs.LastError().toStdString();

  // A failure part-way: abs() of the smallest integer overflows on the third row. The embedded
  // backend has handed over the two rows before it; the ODBC driver reads the whole result
  // when the statement runs, so there the failure comes first.
  ASSERT_TRUE(Exec(db, QStringLiteral("CREATE TABLE KT_WIDE (N INTEGER)")));
  ASSERT_TRUE(
      Exec(db, QStringLiteral("INSERT INTO KT_WIDE VALUES (1), (2), (-9223372036854775807 - 1)")));
  seen = 0;
  EXPECT_FALSE(rs.ReadRs(Text(QStringLiteral("SELECT ABS(N) FROM KT_WIDE")),
                         [&](const DbRow&) { return ++seen > 0; }));
  EXPECT_EQ(seen, db.connector().Backend() == DbBackend::EmbeddedSqlite ? 2 : 0);
  EXPECT_TRUE(rs.LastError().contains(QLatin1String("overflow"))) << rs.LastError().toStdString();
  // Failing on the first row or a later one, the reason reads as the record set's for the same
  // statement: the log and the error box say the same whichever way the rows were read.
  for (const char* failing :
       {"SELECT ABS(N) FROM KT_WIDE", "SELECT ABS(N) FROM KT_WIDE WHERE N < 0"}) {
    ASSERT_FALSE(rs.OpenRs(Text(QString::fromLatin1(failing))));
    const QString whole = rs.LastError();
    EXPECT_FALSE(rs.ReadRs(Text(QString::fromLatin1(failing)), [](const DbRow&) { return true; }));
    EXPECT_EQ(rs.LastError(), whole) << failing;
  }
  EXPECT_TRUE(Exec(db, QStringLiteral("DROP TABLE KT_WIDE")));
}

INSTANTIATE_TEST_SUITE_P(Backends, RowStream, ::testing::Values("sqlite", "sqlite-odbc"),
                         [](const auto& info) {
                           return std::string(info.param) == "sqlite" ? "Embedded" : "Odbc";
                         });

}  // namespace
}  // namespace kt
