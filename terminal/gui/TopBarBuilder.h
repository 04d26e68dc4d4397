#pragma once
#include <QWidget>

#include "widgets/TerminalPanels.h"

class QFrame;
class QLabel;

namespace kt {

struct TerminalWidgets;

// Picture1 (background layer) inside frmfac, the top bar labels and the department buttons
// with their pressed faces beneath.
void BuildBackgroundAndTopBar(QWidget* frmfac, TerminalWidgets& w);

}  // namespace kt
