#pragma once
// What an operator does at the terminal, step by step, for the stress runs: the walk of the
// window tests' OperatorDriver, which refuses a control that is hidden, disabled or covered. A
// step that cannot be done returns false instead of failing a test;
// OperatorStep::TakeLastRefusal says why when the driver refused a touch.

#include <QString>

#include "terminal/gui/TerminalWidgets.h"

namespace kt {
class TerminalWindow;
}

namespace kt::test {

class OperatorDriver;

// Department button `dept`, the machine button captioned `machineName`, then the order button
// whose order has serial `serial`, each touched as the operator would. True when the roll entry
// panel is open with a roll number.
bool PickOrder(OperatorDriver& op, TerminalWindow& window, int dept, const QString& machineName,
               const QString& serial);

// The operator leaves the terminal alone for a minute: the idle return offers every department
// again on the home panel.
void LeaveAlone(TerminalWindow& window);

// Puts `caption` on the weight label as the scale does when a weight line arrives.
void ScaleShows(TerminalWidgets& w, const QString& caption);

}  // namespace kt::test
