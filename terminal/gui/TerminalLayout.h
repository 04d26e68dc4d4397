#pragma once
// Builds every layer, panel and control of the terminal window inside frmfac (a 1024 x 768
// frameless widget named "FRMFAC"). At return only the home panel SP1 of the stacked panels is
// visible, the machine buttons are hidden and the department buttons shown.
//
// The window builds in two steps: what the operator sees at start (the backdrop with the top bar
// and the department buttons, the home panel, the keypad) before its first paint, and what is
// hidden at start (the machine buttons and the other panels) right after it. Either order ends
// in the same controls stacked the same way.

#include "terminal/gui/TerminalWidgets.h"

namespace kt {

TerminalWidgets BuildTerminalLayout(QWidget* frmfac);

// The start screen: Picture1 with the top bar and the department buttons, SP1 shown, the keypad.
void BuildStartScreen(QWidget* frmfac, TerminalWidgets& w);
// The machine buttons and the panels SP2..SP7, sspLot, all hidden, laid under the start screen's
// panel order (SP1 lowest, sspLot highest) and under the outage widgets of frmfac.
void BuildHiddenPanels(TerminalWidgets& w);

// Screen-area origin of the stacked panels inside Picture1 (twips).
inline constexpr int kScreenAreaLeft = 3070;
inline constexpr int kScreenAreaTop = 990;

}  // namespace kt
