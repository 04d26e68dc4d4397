#include "gui/support/ProgressRows.h"

#include "inquiry/ProgressSheet.h"

namespace kt::test {

// Each row holds twenty columns. They are fixed texts except the numbered ones and the four
// quantities, which are copied alike into every row.
std::vector<QStringList> FourColourRows(int count, int width, const RowQuantities& quantities) {
  std::vector<QStringList> result;
  for (int i = 0; i < count; ++i) {
    // Every four rows share a style, and every ten styles share a customer. With width 3, row 45
    // is style ST-011 of customer C1, colour 2, fabric F-046.
    const int style = i / 4, customer = style / 10;
    result.push_back({QString("C%1").arg(customer),
                      QString("거래처%1").arg(customer),
                      "NIKE",
                      QString("ST-%1").arg(style, width, 10, QChar('0')),
                      "면 싱글",
                      "1",
                      "2024/03/15",
                      QString::number(i % 4 + 1),
                      QString("F-%1").arg(i + 1, width, 10, QChar('0')),
                      quantities.ordered,
                      quantities.made,
                      quantities.lots,
                      quantities.left,
                      "동진염색",
                      i % 4 == 0 ? "검사 철저" : "",
                      "",
                      "",
                      "24",
                      "P1",
                      "1"});
  }
  return result;
}

// The date and the single 일  자 condition are fixed, and the sheet is built from the rows by
// BuildProgressSheet.
ProgressReport ReportOf(const std::vector<QStringList>& result) {
  ProgressReport report;
  report.nowDate = "2024/03/01";
  report.conditions = {{"일  자", "2024/03/01"}};
  report.sheet = BuildProgressSheet(result);
  return report;
}

}  // namespace kt::test
