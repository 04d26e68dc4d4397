#include "rolls/gui/WorkerPanelBuilder.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "terminal/gui/DepartmentFaces.h"
#include "terminal/gui/TerminalStyle.h"
#include "terminal/gui/TerminalWidgets.h"
#include "terminal/gui/TouchListStyle.h"

namespace kt {

void BuildWorkerPanel(TerminalWidgets& w) {
  // Its ◀ is cmdMOVE(1), its ▶ cmdMOVE(0).
  QFrame* in = MakeChoicePanel(
      w.topBar.Picture1,
      {QStringLiteral("SP7"), QStringLiteral("Label12(0)"), QStringLiteral("Label12(1)"),
       QStringLiteral("cmdMOVE(1)"), QStringLiteral("lblEMP_PAGE"), QStringLiteral("cmdMOVE(0)"),
       QStringLiteral("BTNCLOSE")},
      {w.worker.SP7, w.worker.Label12[0], w.worker.Label12[1], w.worker.cmdMOVE[1],
       w.worker.lblEMP_PAGE, w.worker.cmdMOVE[0], w.worker.BTNCLOSE},
      QStringLiteral("작업자 선택"), QStringLiteral("(Choose WORKER)"), 3915);

  for (int k = 1; k <= 7; ++k) {
    w.worker.cmdWORKER_TEAM[k] =
        MakeButton(in, ArrayName("cmdWORKER_TEAM", k), Twips(105 + (k - 1) * 1236, 720, 1185, 465),
                   DepartmentKoreanCaption(k), 15, theme::kCaptionCell);
  }

  w.worker.SS2 = MakeGrid(in, QStringLiteral("SS2"), Twips(105, 1245, 8640, 5580),
                          kWorkerGridColumns, kChoiceGridRows);
  AsTouchList(w.worker.SS2);
  // Four name columns make a page; the second page ends with the wider last column.
  const double unit = TouchListUnit(w.worker.SS2, 3 * 18 + 22);
  for (int c = 1; c <= kWorkerGridColumns; ++c) {
    if (c % 2 == 1) {
      w.worker.SS2->setColumnHidden(c - 1, true);  // worker codes
    } else {
      w.worker.SS2->setColumnWidth(c - 1, static_cast<int>((c == 16 ? 22 : 18) * unit));
    }
  }
}

}  // namespace kt
