#pragma once
// The plant the stress programs work on and the checks they make afterwards. The fixture plant,
// with machine A-03's order 1 scheduled on the day shift of 90 job dates from 2024/03/01 and a
// target no run can reach: a machine numbers 99 rolls per job date, so long runs move on to the
// next date, as a terminal does over the days.

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kt::stress {

inline const QString kMachName = QStringLiteral("A-03");
inline const QString kMachCode = QStringLiteral("M103");
inline const QString kOrderSerial = QStringLiteral("1");
inline constexpr int kDept = 1;
inline constexpr int kScheduledDays = 90;
// The day shift of the first scheduled job date.
QDateTime FirstShift();

// A fault built into the plant on request, to show that a run's checks catch it: a trigger on
// MK_DAYMAKE that breaks what the checks look at.
//   order-sums  every roll ending in 3 adds 1 kg to its order's made weight in KT_ORDER_MADE
//   alter       every roll raises its schedule's target in MK_DAY_ORDER
//   refuse      a roll whose number ends in 7 is refused by the database
// Empty: none. An unknown name is an error.
bool CreateStressPlant(const QString& path, QString* error, const QString& inject = {});

struct PlantState {
  bool readable = false;
  QString integrity;    // "ok" when PRAGMA integrity_check finds nothing
  QSet<QString> rolls;  // roll numbers of kMachCode (job date and number, "DATE|ROLL")
  int duplicates = 0;   // roll numbers stored more than once for one machine and job date
  int partial = 0;      // rows with a value missing, or a made-weight total that disagrees
  // Rows of kMachCode by their scale weight (REAL_KG): runs that weigh every roll differently
  // tell a roll by its weight, whatever number it ends up with.
  QHash<QString, int> weights;
};

// Everything the checks need, read through a connection of its own.
PlantState InspectPlant(const QString& path);

// One line of a driver's log: "<event> <terminal> <job date>|<roll number>".
struct LogLine {
  QString event, terminal, roll;
};
QList<LogLine> ReadLog(const QString& path);

}  // namespace kt::stress
