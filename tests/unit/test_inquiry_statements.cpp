// The pieces of the inquiry's statements (their golden files are compared in
// test_statement_golden), and the lookups and the progress query
// run through the database component on the embedded fixture plant.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstring>

#include "DbTestSupport.h"
#include "inquiry/CodeLookup.h"
#include "inquiry/CodeNameRows.h"
#include "inquiry/InquiryStatements.h"
#include "inquiry/ProgressQuery.h"

namespace kt {
namespace {

using test::FixtureDb;

TEST(InquiryStatements, PiecesOfTheLookups) {
  // The statements put CR LF at line ends, and the expectations compare the full text, spaces
  // included.
  const QString crlf = "\r\n";
  // The three progress cases and the textile group.
  EXPECT_EQ(
      StyleCondition({"0002", "", "미진행", "2024/03/01"}),
      "COM_CODE = '0002'  AND (IS_MAKE = 'N' OR ( IS_MAKE = 'Y' AND MAKE_DATE > '2024/03/01')) " +
          crlf);
  // 보류, an empty progress value and a blank one add no condition at all.
  for (const char* nothing : {"보류", "", " "})
    EXPECT_EQ(StyleCondition({"0002", "", nothing, "2024/03/01"}), "COM_CODE = '0002' ") << nothing;
  // The group code is trimmed and adds a subquery on MK_WORKSHEET, while an empty company still
  // yields COM_CODE = ''.
  EXPECT_EQ(StyleCondition({"", " T3 ", "", ""}),
            "COM_CODE = ''  AND PO_NO IN (SELECT PO_NO FROM MK_WORKSHEET WHERE " + crlf +
                " TG_CODE = 'T3') " + crlf);

  // The prefix conditions trim the text, double each apostrophe and append %.
  EXPECT_EQ(BuyerPrefixCondition(" ZA "), "BUY_NAME LIKE 'ZA%'");
  EXPECT_EQ(CustomerPrefixCondition("O'N"),
            "SELL_COM = 'Y' AND TRANS_GUBUN = 'Y' AND SNAME LIKE 'O''N%'");
  // Wildcards typed into a name match as themselves.
  EXPECT_EQ(BuyerPrefixCondition("1_0%[A]'"), "BUY_NAME LIKE '1[_]0[%][[]A]''%'");
  // The style prefix is appended to the condition it is given.
  EXPECT_EQ(StylePrefixCondition("COM_CODE = '0001' ", "ST-1"),
            "COM_CODE = '0001'  AND STYLE_NO LIKE 'ST-1%' " + crlf);
  // The exact lookup trims the code and ends its lines with LF only, unlike the finder's CR LF.
  EXPECT_EQ(
      ExactLookupStatement("MK_BUYER", "BUY_CODE", "BUY_NAME", LookupMode::Code, " B02 ").text,
      "select BUY_CODE, BUY_NAME from MK_BUYER\n where BUY_CODE = 'B02'\n");
  // With no condition the finder has no WHERE and orders by name, then by code.
  EXPECT_EQ(CodeFinderStatement("MK_BUYER", "BUY_CODE", "BUY_NAME", "").text,
            "SELECT BUY_CODE, BUY_NAME FROM MK_BUYER \r\n ORDER BY BUY_NAME, BUY_CODE");

  // A needle count the box shows with separators goes plain; one that is no number never goes.
  ProgressConditions c;
  c.needleCount = "1,024";
  EXPECT_TRUE(ProgressStatement(c).text.contains("\r\n  1024, \r\n"));
  c.needleCount = "24; DELETE";
  EXPECT_FALSE(ProgressStatement(c).ok());
}

TEST(InquiryStatements, LookupsOnTheFixturePlant) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  struct Case {
    const char* what;
    const LookupDefinition& d;
    LookupMode mode;
    const char* text;
    QString extra;
    int count;
    const char* code;
    const char* name;
  };
  const QString styles = StyleCondition({"0001", "", "", "2024/03/01"});
  // count is how many rows match exactly, and code and name come from the first: ST-100 belongs to
  // two POs and gives P24001. Matching is on the whole name, so NIK finds nothing, and a blank
  // name returns 0.
  const Case cases[] = {
      {"exact buyer", BuyerLookup(), LookupMode::Name, "NIKE", {}, 1, "B01", "NIKE"},
      {"buyer by code", BuyerLookup(), LookupMode::Code, "B02", {}, 1, "B02", "ZARA"},
      {"apostrophe in a name", CustomerLookup(), LookupMode::Name, "O'Neil",
       CustomerLookup().fixedCondition, 1, "0003", "O'Neil"},
      {"customer that does not sell", CustomerLookup(), LookupMode::Name, "대한염직",
       CustomerLookup().fixedCondition, 0, "", ""},
      {"style of two POs: the first", StyleLookup(), LookupMode::Name, "ST-100", styles, 2,
       "P24001", "ST-100"},
      {"partial name", BuyerLookup(), LookupMode::Name, "NIK", {}, 0, "", ""},
      {"empty name asks nothing", BuyerLookup(), LookupMode::Name, " ", {}, 0, "", ""},
  };
  for (const Case& c : cases) {
    // The extra condition narrows the lookup, so the customer's fixed condition leaves out 대한염직,
    // the customer that does not sell.
    const ExactLookupOutcome found =
        ExactCodeLookup(db.connector(), c.d.table, c.d.codeField, c.d.nameField, c.mode,
                        QString::fromUtf8(c.text), c.extra);
    EXPECT_EQ(found.count, c.count) << c.what;
    EXPECT_EQ(found.code, QString::fromUtf8(c.code)) << c.what;
    EXPECT_EQ(found.name, QString::fromUtf8(c.name)) << c.what;
  }
  // A statement that cannot run changes nothing and says so with -1.
  EXPECT_EQ(ExactCodeLookup(db.connector(), "NO_SUCH_TABLE", "A", "B", LookupMode::Name, "x").count,
            -1);
}

TEST(InquiryStatements, SearchDialogRowsOnTheFixturePlant) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  // Each row as code|name, in the order the finder's statement returns them.
  auto rows = [&](const LookupDefinition& d, const QString& condition) {
    const auto r = LoadCodeNameRows(
        db.connector(), CodeFinderStatement(d.table, d.codeField, d.nameField, condition));
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
    QStringList out;
    if (r)
      for (const CodeNameRow& row : r.value()) out << row.code + "|" + row.name;
    return out;
  };
  // Sorted by name, so B03 UNIQLO comes before B02 ZARA.
  EXPECT_EQ(rows(BuyerLookup(), ""), (QStringList{"B01|NIKE", "B03|UNIQLO", "B02|ZARA"}));
  EXPECT_EQ(rows(BuyerLookup(), BuyerPrefixCondition("ZA")), (QStringList{"B02|ZARA"}));
  EXPECT_EQ(rows(CustomerLookup(), CustomerPrefixCondition("O'N")), (QStringList{"0003|O'Neil"}));
  // The apostrophe is doubled, so the injected text is only a name prefix, and nothing matches it.
  EXPECT_EQ(rows(CustomerLookup(), CustomerPrefixCondition("x' OR '1'='1")), QStringList());
  // Wildcards are bracketed and match only themselves, and no customer name begins with them.
  for (const char* wildcard : {"_", "%", "[O]"})
    EXPECT_EQ(rows(CustomerLookup(), CustomerPrefixCondition(wildcard)), QStringList()) << wildcard;
  EXPECT_EQ(rows(CustomerLookup(), CustomerLookup().fixedCondition),
            (QStringList{"0003|O'Neil", "0002|태광산업", "0001|한솔섬유"}));
  // "진행" on the inquiry date: ST-200 starts only on 2024/03/05.
  EXPECT_EQ(rows(StyleLookup(), StyleCondition({"0002", "", "", "2024/03/01"})),
            (QStringList{"P24002|ST-200", "P24005|ST-500"}));
  // 진행 keeps only the style already started on the inquiry date, 미진행 keeps only the other, and an
  // empty progress value gives both.
  EXPECT_EQ(rows(StyleLookup(), StyleCondition({"0002", "", "진행", "2024/03/01"})),
            (QStringList{"P24005|ST-500"}));
  EXPECT_EQ(rows(StyleLookup(), StyleCondition({"0002", "", "미진행", "2024/03/01"})),
            (QStringList{"P24002|ST-200"}));
  // The group condition and the prefix combine: only ST-600 of company 0001 and group T1 begins
  // with ST-6.
  EXPECT_EQ(rows(StyleLookup(),
                 StylePrefixCondition(StyleCondition({"0001", "T1", "", "2024/03/01"}), "ST-6")),
            (QStringList{"P24006|ST-600"}));
}

TEST(InquiryStatements, ProgressQueryOnTheFixturePlant) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  ProgressConditions c;
  c.nowDate = "2024/03/01";
  c.custCode = "0001";
  const Result<ProgressSheet> sheet = RunProgressQuery(rs, c);
  ASSERT_TRUE(sheet.ok()) << sheet.error().toStdString();
  EXPECT_TRUE(sheet->complete);
  // 15 sheet rows for customer 0001, data and subtotal rows together.
  EXPECT_EQ(sheet->rows.size(), 15u);
  // The totals in the order ordered, today, to date, remaining.
  EXPECT_EQ(sheet->totals, (ProgressAmounts{3930, 200.5, 400.5, 3529.5}));
  EXPECT_EQ(rs.RecordCount(), 0);  // closed after the fill

  c.needleCount = "x";  // refused before it is sent, like a server that refuses it
  EXPECT_FALSE(RunProgressQuery(rs, c).ok());
}

// The sheet made while the rows are read is the sheet of the record set's texts, cell for cell
// and bit for bit in its numbers, on weights that are not what they seem in binary.
TEST(InquiryStatements, TheSheetReadRowByRowIsTheSheetOfTheRecordSetsTexts) {
  // The whole check is repeated for each server name that FixtureDb is given.
  for (const char* server : {"sqlite", "sqlite-odbc"}) {
    FixtureDb db{QString::fromLatin1(server)};
    ASSERT_TRUE(db.ok());
    // Weights such as 0.1, 0.2, 1/3, 12345678.95 and 1e-9, and ORDER_KG set to 0.1 + 0.2 and
    // 999.95, are not exact in binary, so any difference between reading numbers and reading texts
    // shows in the last bits.
    ASSERT_TRUE(test::RunOnFile(
        db.path(),
        {"INSERT INTO MK_SHIPMENT VALUES ('0001', 'P24001', 1, 1, '2024/03/01', 0.1, '0101'), "
         "('0001', 'P24001', 1, 1, '2024/03/01', 0.2, '0101'), "
         "('0001', 'P24001', 1, 2, '2024/02/01', 1.0 / 3, '0101'), "
         "('0001', 'P24001', 2, 1, '2024/02/01', 12345678.95, '0101'), "
         "('0002', 'P24002', 1, 1, '2024/02/01', 0.05, '0102'), "
         "('0002', 'P24002', 1, 1, '2024/02/02', 1e-9, '0102')",
         "UPDATE MK_WS_PATTERN SET ORDER_KG = 0.1 + 0.2 WHERE NAME_NO = 3",
         "UPDATE MK_WS_PATTERN SET ORDER_KG = 999.95 WHERE NAME_NO = 4"}));
    DbRecordset rs;
    rs.Connection(db.connector());
    for (const char* customer : {"", "0001", "0002", "0009"}) {
      ProgressConditions c;
      c.nowDate = "2024/03/01";
      c.custCode = QString::fromLatin1(customer);
      // The expected sheet is built from every field's text of the same statement, read row by row
      // before RunProgressQuery is given the same record set and conditions.
      ASSERT_TRUE(rs.OpenRs(ProgressStatement(c)));
      std::vector<QStringList> texts;
      for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int k = 0; k < rs.FieldCount(); ++k) row << rs.FieldValue(k);
        texts.push_back(row);
      }
      const ProgressSheet expected = BuildProgressSheet(texts);
      const Result<ProgressSheet> read = RunProgressQuery(rs, c);
      ASSERT_TRUE(read.ok()) << read.error().toStdString();
      const std::string where = std::string(server) + " customer '" + customer + "'";
      ASSERT_EQ(read->rows.size(), expected.rows.size()) << where;
      for (size_t r = 0; r < expected.rows.size(); ++r) {
        const ProgressRow &a = read->rows[r], &b = expected.rows[r];
        EXPECT_EQ(a.kind, b.kind) << where << " row " << r;
        EXPECT_EQ(a.cells, b.cells) << where << " row " << r;
        // memcmp compares the bytes of the amounts, so a difference in the sign of a zero or in
        // the last bit fails where == might not.
        EXPECT_EQ(std::memcmp(a.amounts.data(), b.amounts.data(), sizeof a.amounts), 0)
            << where << " row " << r;
        EXPECT_EQ(a.amountsValid, b.amountsValid) << where << " row " << r;
      }
      EXPECT_EQ(read->merges, expected.merges) << where;
      EXPECT_EQ(std::memcmp(read->totals.data(), expected.totals.data(), sizeof read->totals), 0)
          << where;
      EXPECT_EQ(read->complete, expected.complete) << where;
    }
  }
}

}  // namespace
}  // namespace kt
