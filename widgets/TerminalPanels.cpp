/*
 * Shows or hides the home panel's department prompt, both languages together.
 */
#include "widgets/TerminalPanels.h"

#include <QLabel>

namespace kt {

void ShowDepartmentPrompt(const HomeWidgets& home, bool shown) {
  home.LBLHOME_PROMPT->setVisible(shown);
  home.LBLHOME_PROMPT_ENG->setVisible(shown);
}

}  // namespace kt
