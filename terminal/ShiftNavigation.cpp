/*
 * Turns the top bar's date and shift labels into shift keys and titles, with dates parsed and
 * printed by the ShiftRule helpers.
 */
#include "terminal/ShiftNavigation.h"

#include "terminal/ShiftRule.h"

namespace kt {

ShiftKey ShownShift(const QString& jobDateLabel, const QString& shiftLabel) {
  return {jobDateLabel.trimmed(), DayGubunOf(shiftLabel)};
}

ShiftKey PreviousShift(const QString& jobDateLabel, const QString& shiftLabel) {
  // Any label other than exactly "(Day)" counts as night, whose previous shift is the same date's
  // day.
  if (shiftLabel != kDayShift) return {jobDateLabel.trimmed(), QStringLiteral("D")};
  const QDate shown = ParseQueryDate(jobDateLabel.trimmed());
  // The day before a first of March falls back to the last of February, a leap day included.
  return {shown.isValid() ? QueryDateText(shown.addDays(-1)) : QString(), QStringLiteral("N")};
}

QString ShiftListTitle(const ShiftKey& listed, const ShiftKey& onScreen) {
  const bool day = listed.dayGubun == QLatin1String("D");
  const bool current = listed == onScreen;
  return QStringLiteral("%1 (%2) %3\n%4 (%5) %3")
      .arg(current ? QStringLiteral("이번 근무") : QStringLiteral("지난 근무"),
           day ? QStringLiteral("주간") : QStringLiteral("야간"), listed.jobDate,
           current ? QStringLiteral("This shift") : QStringLiteral("Last shift"),
           day ? QStringLiteral("Day") : QStringLiteral("Night"));
}

}  // namespace kt
