// What the golden files (test_statement_golden) cannot show: the department code rule, a board
// statement beyond its buffer, and values that must not change a statement's meaning.
#include <gtest/gtest.h>

#include "orders/BoardStatement.h"
#include "orders/DeptLookup.h"
#include "orders/MachineListStatement.h"
#include "rolls/RollInsertStatement.h"

namespace kt {
namespace {

// The number is trimmed and padded with a leading zero to two digits. "12" stays as it is, and an
// empty number gives "00".
TEST(StatementsText, DepartmentCodeFromTheButtonNumber) {
  EXPECT_EQ(DeptCodeFromNumber(QStringLiteral(" 3 ")), QStringLiteral("03"));
  EXPECT_EQ(DeptCodeFromNumber(QStringLiteral("7")), QStringLiteral("07"));
  EXPECT_EQ(DeptCodeFromNumber(QStringLiteral("12")), QStringLiteral("12"));
  EXPECT_EQ(DeptCodeFromNumber(QString()), QStringLiteral("00"));
}

// A 12000-character machine code pushes the text past kBoardStatementBuffer. The checks show
// nothing is cut: the code is still followed by the rest of its condition, and the text still ends
// with ORDER BY and CR LF.
TEST(StatementsText, OrderBoardLongerThanItsBufferIsSentWhole) {
  const QString longCode(12000, QLatin1Char('M'));
  const SqlStatement big = BoardStatement(QStringLiteral("03"), longCode,
                                          QStringLiteral("2024/03/05"), QStringLiteral("(Day)"));
  ASSERT_TRUE(big.ok());
  EXPECT_GT(big.text.size(), kBoardStatementBuffer);
  EXPECT_TRUE(big.text.contains(longCode + QStringLiteral("'  AND (A.HIDE_YN")));
  EXPECT_TRUE(big.text.endsWith(QStringLiteral(" ORDER BY A.INS_DATE \r\n")));
}

// A valid roll with blanks around the roll number, rpm and dyeing company. Each bad case below
// changes one field of a fresh copy.
RollInsertValues SampleRoll() {
  RollInsertValues v;
  v.jobDate = QStringLiteral("2024/03/05");
  v.machCode = QStringLiteral("M07");
  v.ordSerl = QStringLiteral("3");
  v.dayGubun = QStringLiteral("D");
  v.rollNo = QStringLiteral(" A-07-24030503 ");
  v.lotNo = QStringLiteral("L24-118");
  v.rpm = QStringLiteral(" 25 ");
  v.rollCount = QStringLiteral("12");
  v.netKg = QStringLiteral("12.4");
  v.realKg = QStringLiteral("12.35");
  v.iptCode = IptCodeFor({false, true, true, false});
  v.workId = QStringLiteral("E001");
  v.passCom = QStringLiteral(" P1 ");
  return v;
}

// Apostrophes are doubled inside quoted values. PASS_COM " P1 " goes in trimmed as 'P1', and with
// no insDate the time is the server's GETDATE(). The worker code appears twice, once as the last
// column.
TEST(StatementsText, RollInsertValuesAreSafe) {
  RollInsertValues quotes = SampleRoll();
  quotes.lotNo = QStringLiteral("O'BRIEN");
  quotes.workId = QStringLiteral("E'1");
  const SqlStatement q = RollInsertStatement(quotes);
  ASSERT_TRUE(q.ok());
  EXPECT_TRUE(q.text.contains(QStringLiteral("'O''BRIEN'")));
  EXPECT_TRUE(q.text.contains(QStringLiteral("'E''1', 'P1', GETDATE(), 'E''1')")));

  // A value written without apostrophes that is not a number makes the statement unsendable.
  const struct {
    // A pointer to a member lets one loop set whichever field the case names.
    QString RollInsertValues::*field;
    const char* value;
  } bad[] = {
      {&RollInsertValues::rollCount, ""},
      {&RollInsertValues::rollCount, "1, 2"},
      {&RollInsertValues::rpm, "25; DROP TABLE X"},
      {&RollInsertValues::ordSerl, "3 OR 1=1"},
      {&RollInsertValues::netKg, "abc"},
      {&RollInsertValues::realKg, ""},
  };
  // A fresh SampleRoll for each case, so only the one listed field is bad when the statement is
  // refused.
  for (const auto& b : bad) {
    RollInsertValues v = SampleRoll();
    v.*(b.field) = QString::fromLatin1(b.value);
    EXPECT_FALSE(RollInsertStatement(v).ok()) << b.value;
  }
}

// Company " 0002 " is trimmed before it chooses the factor. 20.0 kg × 1.0025 = 20.05, booked as
// "20.1", while the real weight stays "20" with no trailing zero. "N " becomes "N", and no room
// picked gives "04".
TEST(StatementsText, RollValuesFromTheScreenBookTheOrdersCompany) {
  BoardRow order;
  order.set(kColComCode, QStringLiteral(" 0002 "));
  order.set(kColDayGubun, QStringLiteral("N "));
  RollEntryCaptions entry;
  entry.optIpt = {false, false, false, false};
  const RollInsertValues v = RollInsertValuesFor(order, entry, 20.0f);
  EXPECT_EQ(v.netKg, QStringLiteral("20.1"));  // company 0002, trimmed, is booked 0.25 % heavier
  EXPECT_EQ(v.realKg, QStringLiteral("20"));
  EXPECT_EQ(v.dayGubun, QStringLiteral("N"));
  EXPECT_EQ(v.iptCode, QStringLiteral("04"));
}

// The first room picked decides the code, as the all-true case giving "01" shows. Picking none
// gives "04", the same as the fourth room.
TEST(StatementsText, InspectionRoomCode) {
  const struct {
    std::array<bool, 4> opt;
    const char* code;
  } cases[] = {
      {{true, false, false, false}, "01"},  {{false, true, false, false}, "02"},
      {{false, false, true, false}, "03"},  {{false, false, false, true}, "04"},
      {{false, false, false, false}, "04"}, {{true, true, true, true}, "01"},
  };
  for (const auto& c : cases) EXPECT_EQ(IptCodeFor(c.opt), QString::fromLatin1(c.code));
}

// The style and worksheet name keep their blanks, with apostrophes still doubled. This statement's
// lines end in a bare LF.
TEST(StatementsText, DepartmentOfWorksheetTakesItsValuesUntrimmedAndSafe) {
  const SqlStatement s = DeptLookupStatement(QStringLiteral("0002"), QStringLiteral(" ST-1 "),
                                             QStringLiteral("JERSEY 'A'"));
  ASSERT_TRUE(s.ok());
  EXPECT_TRUE(s.text.contains(QStringLiteral(" AND B.STYLE_NO =  ' ST-1 '\n")));
  EXPECT_TRUE(s.text.endsWith(QStringLiteral(" AND B.WS_NAME = 'JERSEY ''A'''\n")));
}

}  // namespace
}  // namespace kt
