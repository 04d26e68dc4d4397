#pragma once

#include <QString>

#include "widgets/TerminalPanels.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

class QWidget;

namespace kt {

void BuildHistoryPanel(QWidget* screen, HistoryWidgets& panel);
inline constexpr int kHistoryGridColumns = 30;

// A column title of SS1 as it shows: the title's own blanks closed up, Korean over English,
// broken before its last top-level parenthesis.
QString HistoryHeaderCaption(const QString& text);

}  // namespace kt
