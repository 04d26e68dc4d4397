#pragma once
// Which shift the history buttons of the order board list: the shift on screen, or the one
// before it. The top bar keeps showing the shift on screen either way.

#include <QString>

namespace kt {

struct ShiftKey {
  QString jobDate;   // "YYYY/MM/DD"
  QString dayGubun;  // "D" or "N"
  bool operator==(const ShiftKey&) const = default;
};

// The shift on screen: the job date label trimmed, "D" for exactly "(Day)", else "N".
ShiftKey ShownShift(const QString& jobDateLabel, const QString& shiftLabel);

// The shift before the one on screen: a night's is the day shift of the same job date; a day's
// is the night shift of the day before (months, years and leap days included). A job date label
// that is no date gives an empty job date, which lists nothing.
ShiftKey PreviousShift(const QString& jobDateLabel, const QString& shiftLabel);

// The roll list's title, Korean over English: which shift it lists (the one on screen, or the last
// one), day or night, and that shift's own job date.
QString ShiftListTitle(const ShiftKey& listed, const ShiftKey& onScreen);

}  // namespace kt
