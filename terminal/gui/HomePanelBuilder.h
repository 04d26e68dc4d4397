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
};

// SP2: the exit password.
struct ExitWidgets {
  QFrame* SP2 = nullptr;
  std::array<QLabel*, 2> Label13{};
  QLineEdit* TXTPW = nullptr;
  QPushButton* cmdEXIT = nullptr;
};

void BuildHomePanel(TerminalWidgets& w);
void BuildExitPanel(TerminalWidgets& w);

}  // namespace kt
