#pragma once
// The one line of figures a stress run prints, from the drivers' logs and the plant afterwards.

#include <QString>

#include "stress/StressPlant.h"

namespace kt::stress {

struct Figures {
  int attempts = 0;           // presses of BTNSAVE
  int committed = 0;          // new rolls in the database
  int lost = 0;               // reported saved (or labelled) but not in the database
  int duplicate = 0;          // one roll number reported saved twice, or stored twice
  int refusedForLocking = 0;  // saves refused because the database was locked
  int numberTaken = 0;        // saves refused because the other terminal stored the number first
  int refusedOther = 0;       // saves refused for any other reason
  int partial = 0;            // rows with a value missing, or made-weight totals that disagree
  int withoutLabel = 0;       // committed rolls without a label file
  QString integrity;

  // From the logs of the run, the plant before and after, and the label folder.
  static Figures Tally(const QList<LogLine>& log, const PlantState& before, const PlantState& after,
                       const QString& labelDir);
  QString Line(const QString& run) const;
};

}  // namespace kt::stress
