#pragma once

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kt {

struct TerminalWidgets;

// SP6: the shift's roll history grid SS1 with its totals and the back button. SPCNT and SPKG are
// panels with a caption (QLabel is a QFrame).
struct HistoryWidgets {
  QFrame* SP6 = nullptr;
  QTableWidget* SS1 = nullptr;  // 30 columns
  QLabel* SPCNT = nullptr;
  QLabel* SPKG = nullptr;
  QPushButton* BTNBEFORE = nullptr;
};

void BuildHistoryPanel(TerminalWidgets& w);
inline constexpr int kHistoryGridColumns = 30;

}  // namespace kt
