#pragma once
#include "terminal/gui/TerminalWidgets.h"

namespace kt {
// Picture4: the permanent keypad with the letter block BTN_STR and the number block BTN_NUM.
void BuildKeypad(QWidget* frmfac, TerminalWidgets& w);
}  // namespace kt
