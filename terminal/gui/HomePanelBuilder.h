#pragma once
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kt {

struct TerminalWidgets;

// SP1: the home picture and the scale status lines.
struct HomeWidgets {
  QFrame* SP1 = nullptr;
  QLabel* Picture2 = nullptr;
  QLabel* LBLCONN = nullptr;
  QLabel* LBLCONN_ENG = nullptr;
  // Ours: "choose a department" on the picture, Korean and English, while none is chosen.
  QLabel* LBLHOME_PROMPT = nullptr;
  QLabel* LBLHOME_PROMPT_ENG = nullptr;
};

// SP2: the exit password.
struct ExitWidgets {
  QFrame* SP2 = nullptr;
  std::array<QLabel*, 2> Label13{};
  QLineEdit* TXTPW = nullptr;
  QPushButton* cmdEXIT = nullptr;
};

void BuildHomePanel(TerminalWidgets& w);
// The prompt leaves once a department is chosen and comes back when the idle return clears it.
void ShowDepartmentPrompt(const HomeWidgets& home, bool shown);
void BuildExitPanel(TerminalWidgets& w);

}  // namespace kt
