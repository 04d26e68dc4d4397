// The progress grid's subtotal rows, merges and totals, over result sets held in memory.
#include <gtest/gtest.h>

#include "inquiry/ProgressSheet.h"

namespace kt {
namespace {

struct R {
  const char* com = "0001";
  const char* cust = "한솔섬유";
  const char* style = "ST-100";
  const char* fabric = "면스판";
  const char* step = "1";
  const char* serl = "1";
  const char* ordered = "100";
  const char* remaining = "60";
  const char* notes = "";
};

// A 20-column result row: today 10, to date 40 whatever the case.
QStringList Row(const R& r) {
  return {QString::fromUtf8(r.com),
          QString::fromUtf8(r.cust),
          "NIKE",
          QString::fromUtf8(r.style),
          QString::fromUtf8(r.fabric),
          QString::fromUtf8(r.step),
          "2024/03/15",
          "1",
          "블랙",
          QString::fromUtf8(r.ordered),
          "10",
          "40",
          QString::fromUtf8(r.remaining),
          "동진염색",
          QString::fromUtf8(r.notes),
          "S1",
          "0101",
          "24",
          "P24001",
          QString::fromUtf8(r.serl)};
}

// "D" for a data row, else the level text.
std::string Kinds(const ProgressSheet& s) {
  std::string out;
  for (const ProgressRow& row : s.rows) {
    if (!out.empty()) out += ' ';
    out += row.kind == ProgressRowKind::Data ? "D" : SubtotalLabel(row.kind).toStdString();
  }
  return out;
}

struct Case {
  const char* what;
  std::vector<R> rows;
  std::string kinds;
  std::vector<NotesMerge> merges;
  ProgressAmounts totals;
};

TEST(ProgressSheet, SubtotalLevelsMergesAndTotals) {
  const Case cases[] = {
      {"empty", {}, "", {}, {0, 0, 0, 0}},
      {"one row", {R{}}, "D 계 소계 합계", {}, {100, 10, 40, 60}},
      {"differ only in step number",
       {R{}, R{.step = "2"}},
       "D 계 D 계 소계 합계",
       {},
       {200, 20, 80, 120}},
      {"worksheet serial closes the item",
       {R{}, R{.serl = "2"}},
       "D 계 D 계 소계 합계",
       {},
       {200, 20, 80, 120}},
      {"customer name changes, code stays",
       {R{}, R{.cust = "한솔"}},
       "D 계 소계 합계 D 계 소계 합계",
       {},
       {200, 20, 80, 120}},
      {"two customers, two styles",
       {R{}, R{}, R{.style = "ST-200"}, R{.com = "0002", .cust = "태광", .style = "ST-300"}},
       "D D 계 소계 D 계 소계 합계 D 계 소계 합계",
       {{1, 2}},
       {400, 40, 160, 240}},
      {"negative remaining, then positive",
       {R{.remaining = "-500"}, R{.style = "ST-2", .remaining = "20"}},
       "D 계 소계 D 계 소계 합계",
       {},
       {200, 20, 80, -480}},
      // Every fabric item but the last of the result has its notes merged.
      {"fabric items with merges",
       {R{.notes = "검사"}, R{}, R{}, R{.fabric = "폴리"}, R{.fabric = "폴리"},
        R{.fabric = "레이온"}, R{.fabric = "레이온"}},
       "D D D 계 D D 계 D D 계 소계 합계",
       {{1, 3}, {5, 2}},
       {700, 70, 280, 420}},
  };
  for (const Case& c : cases) {
    std::vector<QStringList> result;
    for (const R& r : c.rows) result.push_back(Row(r));
    const ProgressSheet s = BuildProgressSheet(result);
    EXPECT_TRUE(s.complete) << c.what;
    EXPECT_TRUE(s.filled.ok()) << c.what;
    EXPECT_EQ(Kinds(s), c.kinds) << c.what;
    EXPECT_EQ(s.merges, c.merges) << c.what;
    EXPECT_EQ(s.totals, c.totals) << c.what;
    EXPECT_EQ(s.EmptyResult(), c.rows.empty()) << c.what;
  }
}

TEST(ProgressSheet, SubtotalRowsCopyTheirKeysAndRoundTheOrderedSum) {
  // Halves of the ordered sum go to the even neighbour; the data rows keep their decimals.
  const ProgressSheet s =
      BuildProgressSheet({Row({.fabric = " 면스판 ", .ordered = "1000.25", .remaining = "-0.04"}),
                          Row({.fabric = " 면스판 ", .ordered = "1234.25"})});
  ASSERT_EQ(Kinds(s), "D D 계 소계 합계");
  EXPECT_EQ(s.rows[0].cells[kPgOrdered - 1], "1,000.3");
  EXPECT_EQ(s.rows[0].cells[kPgRemaining - 1], "0.0");  // -0.04 shows without a sign
  EXPECT_EQ(s.rows[1].cells[kPgOrdered - 1], "1,234.3");

  const QStringList item = s.rows[2].cells;
  const QStringList expectedItem{
      "0001", "한솔섬유", "",     "ST-100", "면스판", "1", "2024/03/15", "", "계", "2,234.0",
      "20.0", "80.0",     "60.0", "",       "",       "",  "",           "", "",   "1"};
  EXPECT_EQ(item, expectedItem);
  EXPECT_EQ(s.rows[2].amounts[0], 2234.0);  // 2234.5 rounds to the even 2234
  EXPECT_NEAR(s.rows[2].amounts[3], 59.96, 1e-9);

  const QStringList style = s.rows[3].cells;
  EXPECT_EQ(style.mid(0, 4), (QStringList{"0001", "한솔섬유", "소계", ""}));
  const QStringList customer = s.rows[4].cells;
  EXPECT_EQ(customer.mid(0, 3), (QStringList{"0001", "합계", ""}));
  EXPECT_EQ(customer[kPgOrdered - 1], "2,234.0");

  EXPECT_EQ(BuildProgressSheet({Row({.ordered = "1001.5"})}).rows[1].amounts[0], 1002.0);
  EXPECT_EQ(SubtotalLabelColumn(ProgressRowKind::ItemTotal), 9);
  EXPECT_EQ(SubtotalLabelColumn(ProgressRowKind::StyleTotal), 3);
  EXPECT_EQ(SubtotalLabelColumn(ProgressRowKind::CustomerTotal), 2);
}

// A fabric item of more rows than a 16-bit count holds, whose ordered sum passes 2^31: the fill
// completes and the sums stay exact.
TEST(ProgressSheet, LargeItemsAndSumsDoNotOverflow) {
  std::vector<QStringList> result(33000, Row({.ordered = "99999.5", .notes = "n"}));
  const ProgressSheet s = BuildProgressSheet(result);
  ASSERT_TRUE(s.complete);
  EXPECT_TRUE(s.filled.ok());
  EXPECT_EQ(s.rows.size(), 33003u);
  EXPECT_EQ(s.totals[0], 33000 * 99999.5);
  EXPECT_EQ(s.rows[33000].amounts[0], 3299983500.0);
  EXPECT_EQ(s.rows[33000].cells[kPgOrdered - 1], "3,299,983,500.0");
}

TEST(ProgressSheet, AmountFormat) {
  const std::pair<double, const char*> cases[] = {{0, "0.0"},          {1234567.89, "1,234,567.9"},
                                                  {-650, "-650.0"},    {0.05, "0.1"},
                                                  {1.45, "1.5"},       {-1.45, "-1.5"},
                                                  {999.95, "1,000.0"}, {99999999.9, "99,999,999.9"},
                                                  {-0.04, "0.0"},      {12.25, "12.3"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatProgressAmount(value), text) << value;
}

TEST(ProgressSheet, AResultItCannotReadStopsWithTheRowsSoFar) {
  QStringList bad = Row({.style = "ST-2"});
  bad[10] = QStringLiteral("abc");
  ProgressSheet s = BuildProgressSheet({Row({}), bad, Row({.style = "ST-3"})});
  EXPECT_FALSE(s.complete);
  EXPECT_TRUE(s.filled.error().contains("abc"));
  EXPECT_EQ(Kinds(s), "D 계 소계 D");  // the unreadable row is in, nothing after it
  EXPECT_FALSE(s.rows.back().amountsValid);
  EXPECT_EQ(s.rows.back().cells[kPgToday - 1], "abc");

  QStringList shortRow = Row({});
  shortRow.removeLast();
  s = BuildProgressSheet({Row({}), shortRow});
  EXPECT_FALSE(s.complete);
  EXPECT_TRUE(s.filled.error().contains("19"));
  EXPECT_EQ(Kinds(s), "D");
}

}  // namespace
}  // namespace kt
