#pragma once
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

class QWidget;

namespace kt {

// sspLot: lot choice with the pass companies in a hidden twin grid, page buttons and close.
struct LotWidgets {
  QFrame* sspLot = nullptr;
  std::array<QLabel*, 4> Label12{};  // Label12(3) Korean title, Label12(2) English; 0, 1 unused
  std::array<QPushButton*, 2> cmdLOT_MOVE{};
  QLabel* lblLOT_PAGE = nullptr;
  QPushButton* btnLot_Close = nullptr;
  QTableWidget* ssLot = nullptr;
  QTableWidget* ssPass_com = nullptr;  // hidden
};

void BuildLotPanel(QWidget* screen, LotWidgets& panel);
// Every column of both lot grids 36 units wide, the units scaled so that a page of two columns
// fills the grid.
void SizeLotColumns(const LotWidgets& lot);

}  // namespace kt
