#pragma once
// The numbers of rolls a lost roll journal held, kept in a small file of their own beside the
// journal. Those rolls carry printed labels and are in no database: their numbers stay taken for
// their machine and job date, also across a restart, so that no second roll is labelled with one.

#include <QString>
#include <vector>

#include "base/Result.h"

namespace kt {

struct LostRollNumber {
  QString machCode;
  QString jobDate;  // JOB_DATE, yyyy/MM/dd
  QString rollNo;
};

// Beside the journal: roll-journal.db -> roll-journal.lost-numbers.json.
QString LostRollNumbersPath(const QString& journalPath);

// What the file holds; nothing when there is no file. A file that cannot be read or is not what
// this terminal writes is a failure naming it: numbers it may have held are unknown, and a
// terminal that went on without them could give one of them again.
Result<std::vector<LostRollNumber>> ReadLostRollNumbers(const QString& path);

// Adds `numbers` to the file, written beside it, flushed to disk and moved over it in one step.
// Entries of job dates more than a day before the newest one named are dropped: that day is
// over (a night shift's job date is the day it began, hence the day's grace). A damaged file is
// left as it is for a person to look at, and the failure says so.
Status AddLostRollNumbers(const QString& path, const std::vector<LostRollNumber>& numbers);

}  // namespace kt
