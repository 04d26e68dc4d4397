/*
 * Declares the two builders that fill the caller's RollEntryWidgets with widgets placed on the
 * given screen.
 */
#pragma once
#include <array>

#include "widgets/TerminalPanels.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class QWidget;

namespace kt {

void BuildRollEntry(QWidget* screen, RollEntryWidgets& panel);
void BuildSavingPanel(QWidget* screen, RollEntryWidgets& panel);

}  // namespace kt
