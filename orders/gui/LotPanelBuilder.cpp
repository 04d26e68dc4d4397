/*
 * Builds the lot choice panel sspLot and sizes its two grids. BuildLotPanel makes the framed
 * choice panel with its titles, page buttons and close button, then lays ssLot and the hidden
 * ssPass_com in the same rectangle with the same two columns; SizeLotColumns then gives every
 * column of both grids one width.
 */
#include "orders/gui/LotPanelBuilder.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "orders/LotList.h"
#include "widgets/TerminalStyle.h"
#include "widgets/TouchListStyle.h"

namespace kt {

void BuildLotPanel(QWidget* screen, LotWidgets& panel) {
  QFrame* in = MakeChoicePanel(
      screen,
      {QStringLiteral("sspLot"), QStringLiteral("Label12(3)"), QStringLiteral("Label12(2)"),
       QStringLiteral("cmdLOT_MOVE(0)"), QStringLiteral("lblLOT_PAGE"),
       QStringLiteral("cmdLOT_MOVE(1)"), QStringLiteral("btnLot_Close")},
      {panel.sspLot, panel.Label12[3], panel.Label12[2], panel.cmdLOT_MOVE[0], panel.lblLOT_PAGE,
       panel.cmdLOT_MOVE[1], panel.btnLot_Close},
      QStringLiteral("LOT NO 선택"), QStringLiteral("(Choose LOT NO)"), 3945);

  const QRect grid = Twips(105, 780, 8640, 6180);
  panel.ssLot = MakeGrid(in, QStringLiteral("ssLot"), grid, 2, kChoiceGridRows);
  panel.ssPass_com = MakeGrid(in, QStringLiteral("ssPass_com"), grid, 2, kChoiceGridRows);
  // Both grids get the touch list look, including the one that stays hidden.
  for (QTableWidget* g : {panel.ssLot, panel.ssPass_com}) AsTouchList(g);
  SizeLotColumns(panel);
  // Hidden only after sizing, so the twin's columns match ssLot's.
  panel.ssPass_com->hide();
}

void SizeLotColumns(const LotWidgets& lot) {
  for (QTableWidget* g : {lot.ssLot, lot.ssPass_com}) {
    const int width = static_cast<int>(kLotColumnWidth * TouchListUnit(g, 2 * kLotColumnWidth));
    // The default size also covers columns added after this call.
    g->horizontalHeader()->setDefaultSectionSize(width);
    // Columns are counted from 1 here and passed 0-based to Qt.
    for (int c = 1; c <= g->columnCount(); ++c) g->setColumnWidth(c - 1, width);
  }
}

}  // namespace kt
