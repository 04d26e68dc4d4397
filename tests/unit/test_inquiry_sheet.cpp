// The progress grid's subtotal rows, merges and totals, over result sets held in memory.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/NumberFormat.h"
#include "inquiry/ProgressSheet.h"

namespace kt {
namespace {

// One column per field that the cases vary, each with a default, so a case names only what
// differs, as R{.step = "2"}; designated initializers must keep this declaration order.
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
  // Index 0 holds r.com, 1 r.cust, 3 r.style, 4 r.fabric, 5 r.step, 9 r.ordered, 10 today, 11 to
  // date, 12 r.remaining, 14 r.notes and 19 r.serl; no case changes the other columns.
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
    // Subtotal rows print as SubtotalLabel's text, which the expectations below read as 계 for an
    // item, 소계 for a style and 합계 for a customer, so one string compares the whole row order.
    out += row.kind == ProgressRowKind::Data ? "D" : SubtotalLabel(row.kind).toStdString();
  }
  return out;
}

// totals holds ordered, today, to date and remaining in that order, so one default row gives {100,
// 10, 40, 60}.
struct Case {
  const char* what;
  std::vector<R> rows;
  std::string kinds;
  std::vector<NotesMerge> merges;
  ProgressAmounts totals;
};

TEST(ProgressSheet, SubtotalLevelsMergesAndTotals) {
  // The end of the result closes every level; a change of step or serial closes only the item, a
  // new style closes the item and the style, and a new customer name alone closes the customer
  // too.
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
    // A merge is the first data row of an item counted from one, then its row count: the fabric
    // case has items at sheet rows 1 to 3 and 5 to 6, hence {1, 3} and {5, 2}, and the one-row
    // items get none.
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
  // 1000.25 is exact in binary, so 1,000.3 shows that the display rounds a half at the hundredths
  // away from zero.
  EXPECT_EQ(s.rows[0].cells[kPgOrdered - 1], "1,000.3");
  EXPECT_EQ(s.rows[0].cells[kPgRemaining - 1], "0.0");  // -0.04 shows without a sign
  EXPECT_EQ(s.rows[1].cells[kPgOrdered - 1], "1,234.3");

  // The item row copies its rows' keys and date with the fabric trimmed, puts 계 at index 8, blanks
  // indices 2, 7 and 13 to 18, keeps r.serl last, and shows the remaining 59.96 as 60.0.
  const QStringList item = s.rows[2].cells;
  const QStringList expectedItem{
      "0001", "한솔섬유", "",     "ST-100", "면스판", "1", "2024/03/15", "", "계", "2,234.0",
      "20.0", "80.0",     "60.0", "",       "",       "",  "",           "", "",   "1"};
  EXPECT_EQ(item, expectedItem);
  EXPECT_EQ(s.rows[2].amounts[0], 2234.0);  // 2234.5 rounds to the even 2234
  // Only the ordered sum is rounded; 60 - 0.04 is not exact in binary, hence the tolerance.
  EXPECT_NEAR(s.rows[2].amounts[3], 59.96, 1e-9);

  const QStringList style = s.rows[3].cells;
  EXPECT_EQ(style.mid(0, 4), (QStringList{"0001", "한솔섬유", "소계", ""}));
  const QStringList customer = s.rows[4].cells;
  EXPECT_EQ(customer.mid(0, 3), (QStringList{"0001", "합계", ""}));
  EXPECT_EQ(customer[kPgOrdered - 1], "2,234.0");

  // With one data row, rows[1] is its item row, and 1001.5 rounds up to the even 1002.
  EXPECT_EQ(BuildProgressSheet({Row({.ordered = "1001.5"})}).rows[1].amounts[0], 1002.0);
  EXPECT_EQ(SubtotalLabelColumn(ProgressRowKind::ItemTotal), 9);
  EXPECT_EQ(SubtotalLabelColumn(ProgressRowKind::StyleTotal), 3);
  EXPECT_EQ(SubtotalLabelColumn(ProgressRowKind::CustomerTotal), 2);
}

// A fabric item of more rows than a 16-bit count holds, whose ordered sum passes 2^31: the fill
// completes and the sums stay exact.
TEST(ProgressSheet, LargeItemsAndSumsDoNotOverflow) {
  // 33000 rows pass the 32767 of a signed 16-bit count, and 33000 × 99999.5 = 3,299,983,500 passes
  // 2^31.
  std::vector<QStringList> result(33000, Row({.ordered = "99999.5", .notes = "n"}));
  const ProgressSheet s = BuildProgressSheet(result);
  ASSERT_TRUE(s.complete);
  EXPECT_TRUE(s.filled.ok());
  // 33000 data rows, then the item, style and customer rows, so index 33000 is the item row.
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

// "#,##0.0" taken the long way, as a check on the quick one: the value's 15 significant digits
// always made by the fixed-precision conversion, then rounded to tenths half away from zero.
std::string SlowAmount(double value) {
  if (!std::isfinite(value)) return FormatGeneral(value).toStdString();
  std::string tenths = "0";
  if (value != 0) {
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    // Precision 14 gives 15 significant digits, as 1.45 becomes 1.45000000000000e+00; digits drops
    // the point and leaves 145000000000000.
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    // keep counts the digits through the tenths: exponent 0 gives 2, so 1.45 keeps 14, and the
    // next digit 5 rounds it to 15, shown as 1.5.
    const int keep = std::stoi(sci.substr(e + 1)) + 2;
    // Below 0.01 keep is negative, since the first digit lies past the hundredths, and the text
    // stays 0.0.
    if (keep >= 0) {
      // From 1e14 up, the 15 digits end before the tenths, and zeros fill the places that are
      // left.
      if (keep > static_cast<int>(digits.size())) digits.append(keep - digits.size(), '0');
      const bool up = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
      tenths = digits.substr(0, keep);
      // For 0.05 keep is 0, so tenths becomes 0, and the 5 behind it makes it 1, which is padded
      // below to 01 and shown as 0.1.
      if (tenths.empty()) tenths = "0";
      if (up) {
        int i = static_cast<int>(tenths.size()) - 1;
        // A carry runs left over nines, and an all-nines prefix gains a leading 1: 999.95 keeps
        // 9999 and becomes 10000, shown as 1,000.0.
        for (; i >= 0 && tenths[i] == '9'; --i) tenths[i] = '0';
        if (i < 0)
          tenths.insert(tenths.begin(), '1');
        else
          ++tenths[i];
      }
    }
  }
  if (tenths.size() < 2) tenths.insert(tenths.begin(), '0');
  const std::string whole = tenths.substr(0, tenths.size() - 1);
  std::string text;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) text += ',';
    text += whole[i];
  }
  text += '.';
  text += tenths.back();
  // The sign shows only while a nonzero digit is left, so -0.04 and -0.0 both give 0.0.
  if (value < 0 && tenths.find_first_not_of('0') != std::string::npos) text.insert(0, "-");
  return text;
}

TEST(ProgressSheet, AmountFormatIsTheFifteenDigitRoundingForEveryKindOfValue) {
  // Halves at the tenths that are and are not exact in binary, values whose shortest form has
  // 16 or 17 digits, exact 16-digit ties, powers of ten, the edges of the double range.
  std::vector<double> values = {0.05,
                                0.15,
                                0.25,
                                0.35,
                                0.45,
                                0.049999999999999996,
                                0.1 + 0.2,
                                1.0 / 3,
                                2.0 / 3,
                                1e-7,
                                5e-324,
                                -0.0,
                                999.95,
                                999.9499999999999,
                                99999.95,
                                1000000000000005.0,
                                1234567890123.125,
                                4503599627370495.5,
                                9007199254740993.0,
                                1e15,
                                1e16 - 2,
                                123456789012.345,
                                0.30000000000000004,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  // Each value from 1e-6, multiplied by ten while it stays below 1e22, together with the doubles
  // just either side of it.
  for (double p = 1e-6; p < 1e22; p *= 10)
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300)}) values.push_back(v);
  // Many values of each kind the plant's figures take: kilograms with up to three decimals,
  // sums of them, and doubles of any magnitude bit for bit.
  std::mt19937_64 random(24);
  for (int i = 0; i < 40000; ++i) {
    values.push_back(static_cast<double>(random() % 100000000) / 1000);
    // Multiples of 0.05, so half of them are ties at the hundredths.
    values.push_back(static_cast<double>(random() % 2000000) / 20 + 0.05);
    double sum = 0;
    for (int k = 0; k < 7; ++k) sum += static_cast<double>(random() % 100000) / 100;
    values.push_back(sum);
    const uint64_t bits = random();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    values.push_back(any);
  }
  for (double v : values)
    for (double each : {v, -v}) {
      // Each value and its negation must give the slow text; ASSERT stops at the first difference,
      // and hexfloat prints the exact bits.
      ASSERT_EQ(FormatProgressAmount(each).toStdString(), SlowAmount(each))
          << std::hexfloat << each;
    }
}

TEST(ProgressSheet, AResultItCannotReadStopsWithTheRowsSoFar) {
  QStringList bad = Row({.style = "ST-2"});
  // Index 10 is the today column, so this row's amounts cannot be read.
  bad[10] = QStringLiteral("abc");
  ProgressSheet s = BuildProgressSheet({Row({}), bad, Row({.style = "ST-3"})});
  EXPECT_FALSE(s.complete);
  EXPECT_TRUE(s.filled.error().contains("abc"));
  EXPECT_EQ(Kinds(s), "D 계 소계 D");  // the unreadable row is in, nothing after it
  EXPECT_FALSE(s.rows.back().amountsValid);
  EXPECT_EQ(s.rows.back().cells[kPgToday - 1], "abc");

  // A 19-column row is refused whole: unlike the unreadable row it is not added, and the row
  // before it gets no subtotals.
  QStringList shortRow = Row({});
  shortRow.removeLast();
  s = BuildProgressSheet({Row({}), shortRow});
  EXPECT_FALSE(s.complete);
  EXPECT_TRUE(s.filled.error().contains("19"));
  EXPECT_EQ(Kinds(s), "D");
}

}  // namespace
}  // namespace kt
