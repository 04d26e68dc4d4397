#include "terminal/ShiftRule.h"

namespace kt {

namespace {
const QTime kDayStart(7, 40);  // first minute of the day shift
const QTime kDayEnd(18, 40);   // last minute of the day shift
}  // namespace

QString QueryDateText(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

QString DisplayDateText(const QDate& d) { return d.toString(QStringLiteral("yyyy / MM / dd")); }

QString DayGubunOf(const QString& shiftCaption) {
  return shiftCaption == kDayShift ? QStringLiteral("D") : QStringLiteral("N");
}

QDate ParseQueryDate(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('/'));
  if (parts.size() != 3) return {};
  bool okY = false, okM = false, okD = false;
  const int y = parts[0].trimmed().toInt(&okY);
  const int m = parts[1].trimmed().toInt(&okM);
  const int d = parts[2].trimmed().toInt(&okD);
  if (!okY || !okM || !okD) return {};
  return QDate(y, m, d);
}

QString ShiftTextAt(const QDateTime& reading) {
  // Minutes are compared whole, as "HH:MM" texts would be: 18:40:59 is still the day shift.
  const QTime t = reading.time();
  const QTime minute(t.hour(), t.minute());
  return (minute >= kDayStart && minute <= kDayEnd) ? kDayShift : kNightShift;
}

ShiftLabels ShiftAt(const QDateTime& reading) {
  const QTime t = reading.time();
  const QTime minute(t.hour(), t.minute());
  QDate jobDate = reading.date();
  // Before 07:40 the night shift of the evening before is still running.
  if (minute < kDayStart) jobDate = jobDate.addDays(-1);
  return {ShiftTextAt(reading), QueryDateText(jobDate), DisplayDateText(jobDate)};
}

}  // namespace kt
