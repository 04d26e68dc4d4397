#pragma once
#include "terminal/gui/TerminalWidgets.h"

namespace kt {
// SP6: the shift's roll history grid SS1 with its totals and the back button.
void BuildHistoryPanel(TerminalWidgets& w);
inline constexpr int kHistoryGridColumns = 30;
}  // namespace kt
