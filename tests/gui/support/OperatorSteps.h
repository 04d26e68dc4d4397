#pragma once
// What an operator does at the terminal, step by step through the real controls: used by window
// tests and the stress drivers alike.

#include <QString>

#include "terminal/gui/TerminalWidgets.h"

namespace kt::test {

// Department button `dept`, the machine button captioned `machineName`, then the order button
// whose order has serial `serial`. True when the roll entry panel is open with a roll number.
bool PickOrder(TerminalWidgets& w, int dept, const QString& machineName, const QString& serial);

// Puts `caption` on the weight label as the scale does when a weight line arrives.
void ScaleShows(TerminalWidgets& w, const QString& caption);

}  // namespace kt::test
