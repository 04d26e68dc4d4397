#pragma once
#include <array>

#include "widgets/TerminalPanels.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kt {

// SP1 and SP2 on the background layer `screen` (Picture1).
void BuildHomePanel(QWidget* screen, HomeWidgets& home);
void BuildExitPanel(QWidget* screen, ExitWidgets& exit);

}  // namespace kt
