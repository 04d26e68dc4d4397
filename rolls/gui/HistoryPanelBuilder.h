#pragma once

#include "widgets/TerminalPanels.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

class QWidget;

namespace kt {

void BuildHistoryPanel(QWidget* screen, HistoryWidgets& panel);
inline constexpr int kHistoryGridColumns = 30;

}  // namespace kt
