#pragma once
#include <QWidget>

#include "widgets/TerminalPanels.h"

class QFrame;
class QPainter;
class QSize;
class QLabel;

namespace kt {

struct MachineButtonWidgets;

// Picture1 (background layer) inside frmfac, the top bar labels and the department buttons
// with their pressed faces beneath (the department half of `machines`).
void BuildBackgroundAndTopBar(QWidget* frmfac, TopBarWidgets& topBar,
                              MachineButtonWidgets& machines);
// Picture1's picture: the steel gradient with faint diagonals and the dark top bar.
void DrawBackdrop(QPainter& p, QSize size);

}  // namespace kt
