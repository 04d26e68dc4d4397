#include "terminal/ShiftNavigation.h"

#include "terminal/ShiftRule.h"

namespace kt {

ShiftKey ShownShift(const QString& jobDateLabel, const QString& shiftLabel) {
  return {jobDateLabel.trimmed(), DayGubunOf(shiftLabel)};
}

ShiftKey PreviousShift(const QString& jobDateLabel, const QString& shiftLabel) {
  if (shiftLabel != kDayShift) return {jobDateLabel.trimmed(), QStringLiteral("D")};
  const QDate shown = ParseQueryDate(jobDateLabel.trimmed());
  return {shown.isValid() ? QueryDateText(shown.addDays(-1)) : QString(), QStringLiteral("N")};
}

}  // namespace kt
