#pragma once
#include <array>

class QFrame;
class QPushButton;
class QWidget;

namespace kt {

// Picture4: the permanent keypad with the letter block BTN_STR and the number block BTN_NUM.
struct KeypadWidgets {
  QFrame* Picture4 = nullptr;
  std::array<QPushButton*, 27> BTN_STR{};  // 0..25 = A..Z, 26 = DELETE
  std::array<QPushButton*, 14> BTN_NUM{};  // 0..13
};

void BuildKeypad(QWidget* frmfac, KeypadWidgets& keypad);

}  // namespace kt
