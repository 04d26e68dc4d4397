#pragma once
#include <array>

#include "widgets/TerminalPanels.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kt {

struct TerminalWidgets;

void BuildHomePanel(TerminalWidgets& w);
void BuildExitPanel(TerminalWidgets& w);

}  // namespace kt
