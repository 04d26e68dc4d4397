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
  QFrame* in = nullptr;
  w.lot.sspLot = MakeScreenPanel(w.topBar.Picture1, QStringLiteral("sspLot"), 9030, 7125, &in);
  MakeChoiceTitle(in, w.lot.Label12[3], QStringLiteral("Label12(3)"), w.lot.Label12[2],
                  QStringLiteral("Label12(2)"), QStringLiteral("LOT NO 선택"),
                  QStringLiteral("(Choose LOT NO)"));

  w.lot.cmdLOT_MOVE[0] = MakeButton(in, QStringLiteral("cmdLOT_MOVE(0)"), Twips(3945, 120, 690, 555),
                                QStringLiteral("◀"), 20, theme::kButton);
  w.lot.lblLOT_PAGE = MakePageText(in, "lblLOT_PAGE", 4635, 825);
  w.lot.cmdLOT_MOVE[1] = MakeButton(in, QStringLiteral("cmdLOT_MOVE(1)"), Twips(5460, 120, 690, 555),
                                QStringLiteral("▶"), 20, theme::kButton);
  w.lot.btnLot_Close = MakeButton(in, QStringLiteral("btnLot_Close"), Twips(6750, 90, 2160, 600),
                              QStringLiteral("닫 기 (Close)"), 18, theme::kStopButton);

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
