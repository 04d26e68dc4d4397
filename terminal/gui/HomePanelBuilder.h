#pragma once
#include "terminal/gui/TerminalWidgets.h"

namespace kt {
// SP1 (home: picture and scale status lines) and SP2 (exit password).
void BuildHomePanel(TerminalWidgets& w);
void BuildExitPanel(TerminalWidgets& w);
}  // namespace kt
