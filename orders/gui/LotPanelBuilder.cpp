#include "orders/gui/LotPanelBuilder.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "orders/LotList.h"
#include "terminal/gui/TerminalStyle.h"
#include "terminal/gui/TerminalWidgets.h"
#include "terminal/gui/TouchListStyle.h"

namespace kt {

void BuildLotPanel(TerminalWidgets& w) {
  QFrame* in = MakeChoicePanel(
      w.topBar.Picture1,
      {QStringLiteral("sspLot"), QStringLiteral("Label12(3)"), QStringLiteral("Label12(2)"),
       QStringLiteral("cmdLOT_MOVE(0)"), QStringLiteral("lblLOT_PAGE"),
       QStringLiteral("cmdLOT_MOVE(1)"), QStringLiteral("btnLot_Close")},
      {w.lot.sspLot, w.lot.Label12[3], w.lot.Label12[2], w.lot.cmdLOT_MOVE[0], w.lot.lblLOT_PAGE,
       w.lot.cmdLOT_MOVE[1], w.lot.btnLot_Close},
      QStringLiteral("LOT NO 선택"), QStringLiteral("(Choose LOT NO)"), 3945);

  const QRect grid = Twips(105, 780, 8640, 6180);
  w.lot.ssLot = MakeGrid(in, QStringLiteral("ssLot"), grid, 2, kChoiceGridRows);
  w.lot.ssPass_com = MakeGrid(in, QStringLiteral("ssPass_com"), grid, 2, kChoiceGridRows);
  for (QTableWidget* g : {w.lot.ssLot, w.lot.ssPass_com}) AsTouchList(g);
  SizeLotColumns(w.lot);
  w.lot.ssPass_com->hide();
}

void SizeLotColumns(const LotWidgets& lot) {
  for (QTableWidget* g : {lot.ssLot, lot.ssPass_com}) {
    const int width = static_cast<int>(kLotColumnWidth * TouchListUnit(g, 2 * kLotColumnWidth));
    g->horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 1; c <= g->columnCount(); ++c) g->setColumnWidth(c - 1, width);
  }
}

}  // namespace kt
