#pragma once
// What a roll save leaves in the program records (base/ProgramRecords.h): the roll key and the
// label texts of the roll, as the label window and the roll correction read them.

#include "rolls/RollInsertStatement.h"
#include "terminal/BoardColumns.h"

namespace kt {

// Before the row is written: the roll key, the fabric name, lot, pass company and both weights.
void KeepRollBeingSaved(const BoardRow& order, const RollInsertValues& row);

// Once the row is committed: every text of the roll's label, as RollLabelRecord makes it from
// SavedRollLabelTexts.
void KeepLabelOfSavedRoll(const BoardRow& order, const RollInsertValues& row);

}  // namespace kt
