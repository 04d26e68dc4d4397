/*
 * Derives the pieces a progress report shows from the sheet and the column table: the visible
 * column numbers, the four captioned totals and the one-line search conditions.
 */
#include "inquiry/ProgressReport.h"

#include <QStringList>

namespace kt {

std::vector<int> VisibleProgressColumns() {
  std::vector<int> columns;
  // Columns are 1-based, so the loop runs through kProgressColumnCount inclusive.
  for (int c = 1; c <= kProgressColumnCount; ++c)
    if (!ProgressColumnAt(c).hidden) columns.push_back(c);
  return columns;
}

std::vector<std::pair<QString, double>> ProgressTotals(const ProgressSheet& sheet) {
  return {{QStringLiteral("오더계"), sheet.totals[0]},
          {QStringLiteral("출고계"), sheet.totals[1]},
          {QStringLiteral("출고누계"), sheet.totals[2]},
          {QStringLiteral("잔량계"), sheet.totals[3]}};
}

QString ConditionLine(const ProgressReport& report) {
  QStringList parts;
  for (const auto& [caption, value] : report.conditions)
    if (!value.trimmed().isEmpty()) parts << caption + QStringLiteral(": ") + value.trimmed();
  return parts.join(QStringLiteral("   "));
}

}  // namespace kt
