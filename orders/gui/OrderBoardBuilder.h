#pragma once
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

class QWidget;

namespace kt {

// SP3: five order slots, the hidden order grid SS and the shift / home buttons.
struct OrderBoardWidgets {
  QFrame* SP3 = nullptr;
  std::array<QFrame*, 6> SPORD{};
  std::array<QLabel*, 6> LBLSERL{};
  std::array<QPushButton*, 6> BTNORD{};
  std::array<QPushButton*, 6> BTNEND{};
  std::array<QLabel*, 6> LBLORD_WORKER{};
  std::array<QLabel*, 6> LBLORD_WORKER1{};  // never shown; measures the worker name
  std::array<QLabel*, 6> LBLORD_TARGETS{};
  std::array<QLabel*, 6> LBLORD_MAKE{};
  std::array<QLabel*, 6> LBLMI{};
  std::array<QLabel*, 6> IMGORD{};
  QTableWidget* SS = nullptr;  // hidden, 38 columns
  QPushButton* BTNSNOW = nullptr;
  QPushButton* BTNSBEFORE = nullptr;
  QPushButton* Command2 = nullptr;
};

void BuildOrderBoard(QWidget* screen, OrderBoardWidgets& panel);
inline constexpr int kOrderGridColumns = 38;

}  // namespace kt
