#pragma once
#include "terminal/gui/TerminalWidgets.h"

namespace kt {
// SP4 (roll entry with the two button bars) and SP5 (blank panel shown during a save).
void BuildRollEntry(TerminalWidgets& w);
void BuildSavingPanel(TerminalWidgets& w);
}  // namespace kt
