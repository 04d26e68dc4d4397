#pragma once
#include "terminal/gui/TerminalWidgets.h"

namespace kt {
// Picture1 (background layer) inside frmfac, the top bar labels and the department buttons
// with their pressed faces beneath.
void BuildBackgroundAndTopBar(QWidget* frmfac, TerminalWidgets& w);
}  // namespace kt
