#pragma once
#include "terminal/gui/TerminalWidgets.h"

namespace kt {
// SP3: five order slots, the hidden order grid SS and the shift / home buttons.
void BuildOrderBoard(TerminalWidgets& w);
inline constexpr int kOrderGridColumns = 38;
}  // namespace kt
