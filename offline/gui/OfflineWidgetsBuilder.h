#pragma once
// The terminal's controls for what an outage or a crash left behind, ours (the plant's terminal
// had none): the band under the top bar that says the terminal is working without its server, the
// list of labels to replace, the list of rolls a lost journal held and the list of rolls saved
// without a label.

#include "widgets/RollListPanel.h"

class QFrame;
class QLabel;
class QTableWidget;
class QPushButton;
class QWidget;

namespace kt {

struct OfflineWidgets {
  QLabel* LBLOFFLINE = nullptr;       // the band: offline, with the count of kept rolls
  QFrame* SPRELABEL = nullptr;        // the list of labels to replace, above every panel
  QLabel* LBLRELABEL = nullptr;       // its title
  QTableWidget* SSRELABEL = nullptr;  // old and new number, lot, kg, reprint button BTNRELABEL(row)
  QPushButton* BTNRELABEL_CLOSE = nullptr;  // hides the list until it changes
  QFrame* SPNOTKEPT = nullptr;              // the rolls a lost journal held, above every panel
  QLabel* LBLNOTKEPT = nullptr;
  QTableWidget* SSNOTKEPT = nullptr;  // roll number, weight, reprint button BTNNOTKEPT(row)
  QPushButton* BTNNOTKEPT_CLOSE = nullptr;
  QFrame* SPUNLABELLED = nullptr;  // rolls stored while their label was owed, above every panel
  QLabel* LBLUNLABELLED = nullptr;
  QTableWidget* SSUNLABELLED = nullptr;  // roll number, lot, kg, reprint button BTNUNLABELLED(row)
  QPushButton* BTNUNLABELLED_CLOSE = nullptr;
};

// Built last, above the panels, so that they stay visible whichever panel is shown.
void BuildOfflineWidgets(QWidget* frmfac, OfflineWidgets& w);

}  // namespace kt
