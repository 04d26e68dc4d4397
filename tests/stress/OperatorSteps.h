#pragma once
// What an operator does at the terminal, step by step through the real controls, for the stress
// runs: a step that cannot be done returns false instead of failing a test (window tests use
// OperatorDriver, which also refuses covered controls).

#include <QString>

#include "terminal/gui/TerminalWidgets.h"

namespace kt::test {

// Department button `dept`, the machine button captioned `machineName`, then the order button
// whose order has serial `serial`. True when the roll entry panel is open with a roll number.
bool PickOrder(TerminalWidgets& w, int dept, const QString& machineName, const QString& serial);

// Puts `caption` on the weight label as the scale does when a weight line arrives.
void ScaleShows(TerminalWidgets& w, const QString& caption);

}  // namespace kt::test
