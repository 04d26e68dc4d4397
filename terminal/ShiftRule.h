#pragma once
// The plant's two shifts: day from 07:40 through 18:40, night from 18:41 to 07:39 of the next
// morning, the night's job date being the evening on which it began.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kt {

inline const QString kDayShift = QStringLiteral("(Day)");
inline const QString kNightShift = QStringLiteral("(Night)");

struct ShiftLabels {
  QString shift;     // LBLDN: "(Day)" or "(Night)"
  QString jobDate;   // LBLDATE: "YYYY/MM/DD"
  QString jobDate1;  // LBLDATE1: "YYYY / MM / DD"
};

// One clock reading gives both the shift and the job date, never a mix of two readings.
ShiftLabels ShiftAt(const QDateTime& reading);
// "(Day)" or "(Night)" for a moment; the date part does not matter.
QString ShiftTextAt(const QDateTime& reading);

QString QueryDateText(const QDate& d);    // "YYYY/MM/DD"
QString DisplayDateText(const QDate& d);  // "YYYY / MM / DD"
// "D" for "(Day)", "N" for anything else.
QString DayGubunOf(const QString& shiftCaption);
// Reads "YYYY/MM/DD" (blanks around the parts allowed); invalid date when it does not parse.
QDate ParseQueryDate(const QString& text);

}  // namespace kt
