#pragma once
// A progress inquiry as the office takes it away: the window's title, the search conditions the
// shown grid was queried with (as the user saw them: names, not codes), the grid and its totals.
// The workbook and the printed report are both made from it.

#include <QString>
#include <utility>
#include <vector>

#include "inquiry/ProgressSheet.h"

namespace kt {

inline const QString kInquiryTitle = QStringLiteral("거래처 일일 소요량 통보일지");

struct ProgressReport {
  QString title = kInquiryTitle;
  QString nowDate;                                      // "YYYY/MM/DD" of the query
  std::vector<std::pair<QString, QString>> conditions;  // caption, value as shown
  ProgressSheet sheet;
};

// The visible grid columns (1-based column numbers), in grid order.
std::vector<int> VisibleProgressColumns();

// The four totals with their captions, in the order of the window's total labels.
std::vector<std::pair<QString, double>> ProgressTotals(const ProgressSheet& sheet);

// The conditions in one line: "일  자: 2024/03/01   원단분류: 싱글 ..." (empty values left out).
QString ConditionLine(const ProgressReport& report);

}  // namespace kt
