#pragma once
// Builds every layer, panel and control of the terminal window inside frmfac (a 1024 x 768
// frameless widget named "FRMFAC"). At return only the home panel SP1 of the stacked panels is
// visible, the machine buttons are hidden and the department buttons shown.

#include "terminal/gui/TerminalWidgets.h"

namespace kt {

TerminalWidgets BuildTerminalLayout(QWidget* frmfac);

// Screen-area origin of the stacked panels inside Picture1 (twips).
inline constexpr int kScreenAreaLeft = 3070;
inline constexpr int kScreenAreaTop = 990;

}  // namespace kt
