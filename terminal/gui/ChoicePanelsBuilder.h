#pragma once
#include "terminal/gui/TerminalWidgets.h"

namespace kt {
// SP7 (worker choice) and sspLot (lot choice): a title, page buttons, a close button and a
// touch grid each.
void BuildWorkerPanel(TerminalWidgets& w);
void BuildLotPanel(TerminalWidgets& w);
inline constexpr int kWorkerGridColumns = 16;
inline constexpr int kChoiceGridRows = 10;
}  // namespace kt
