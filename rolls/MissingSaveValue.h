#pragma once
// Values of a new roll that the insert writes without quotes and that can be empty on the entry
// panel: the RPM comes from the order's schedule of the shift (an unscheduled order has none, and
// the operator cannot type one), the roll count from the keypad. Either one empty makes the
// statement unsendable, and saving again would never help; the save names the value instead.

#include "rolls/RollInsertStatement.h"

namespace kt {

enum class MissingSaveValue { None, Rpm, RollCount };

// The first empty one (trimmed), in the order the statement writes them.
MissingSaveValue FirstMissingSaveValue(const RollEntryCaptions& entry);

}  // namespace kt
