#pragma once
#include <QRect>

#include "terminal/gui/TerminalWidgets.h"

namespace kt {
// BTN_HO(1..70): three columns left and four right of the screen area, hidden at start.
void BuildMachineButtons(TerminalWidgets& w);
QRect MachineButtonPlace(int index);  // twips converted to pixels, inside Picture1
}  // namespace kt
