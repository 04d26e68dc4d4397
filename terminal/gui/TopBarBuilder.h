#pragma once
#include <QWidget>

class QFrame;
class QLabel;

namespace kt {

struct TerminalWidgets;

// The background layer and the top bar above the panels.
struct TopBarWidgets {
  QFrame* Picture1 = nullptr;  // background layer: top bar, department and machine buttons
  QLabel* LBLDATE1 = nullptr;  // job date as shown: "YYYY / MM / DD"
  QLabel* LBLDATE = nullptr;   // hidden: job date as read by queries, "YYYY/MM/DD"
  QLabel* LBLDN = nullptr;     // "(Day)" / "(Night)"
  QLabel* LBL = nullptr;       // transparent double-click target of the exit screen
};

// Picture1 (background layer) inside frmfac, the top bar labels and the department buttons
// with their pressed faces beneath.
void BuildBackgroundAndTopBar(QWidget* frmfac, TerminalWidgets& w);

}  // namespace kt
