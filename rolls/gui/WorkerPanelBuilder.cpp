/*
 * Builds the worker choice panel on the screen: the shared choice-panel frame with its two titles,
 * page buttons and close button, then a row of seven team buttons and the worker grid SS2. Each
 * worker takes two adjacent grid columns: the odd one (1-based) holds the hidden code, the even
 * one the visible name.
 */
#include "rolls/gui/WorkerPanelBuilder.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "widgets/DepartmentFaces.h"
#include "widgets/TerminalStyle.h"
#include "widgets/TouchListStyle.h"

namespace kt {

void BuildWorkerPanel(QWidget* screen, WorkerWidgets& panel) {
  // Its ◀ is cmdMOVE(1), its ▶ cmdMOVE(0).
  QFrame* in = MakeChoicePanel(
      screen,
      {QStringLiteral("SP7"), QStringLiteral("Label12(0)"), QStringLiteral("Label12(1)"),
       QStringLiteral("cmdMOVE(1)"), QStringLiteral("lblEMP_PAGE"), QStringLiteral("cmdMOVE(0)"),
       QStringLiteral("BTNCLOSE")},
      {panel.SP7, panel.Label12[0], panel.Label12[1], panel.cmdMOVE[1], panel.lblEMP_PAGE,
       panel.cmdMOVE[0], panel.BTNCLOSE},
      QStringLiteral("작업자 선택"), QStringLiteral("(Choose WORKER)"), 3915);

  // Index 0 of cmdWORKER_TEAM stays null. Each button sits 1236 twips right of the one before it,
  // so button 7 starts at 105 + 6 × 1236 = 7521.
  for (int k = 1; k <= 7; ++k) {
    panel.cmdWORKER_TEAM[k] =
        MakeButton(in, ArrayName("cmdWORKER_TEAM", k), Twips(105 + (k - 1) * 1236, 720, 1185, 465),
                   DepartmentKoreanCaption(k), 15, theme::kCaptionCell);
  }

  panel.SS2 = MakeGrid(in, QStringLiteral("SS2"), Twips(105, 1245, 8640, 5580), kWorkerGridColumns,
                       kChoiceGridRows);
  AsTouchList(panel.SS2);
  // Four name columns make a page; the second page ends with the wider last column.
  const double unit = TouchListUnit(panel.SS2, 3 * 18 + 22);
  // c is 1-based while the Qt column index is c - 1.
  for (int c = 1; c <= kWorkerGridColumns; ++c) {
    if (c % 2 == 1) {
      panel.SS2->setColumnHidden(c - 1, true);  // worker codes
    } else {
      // Seven name columns take 18 units and column 16 takes 22. The unit was sized for 3 × 18 +
      // 22 units, so four name columns fill the visible width.
      panel.SS2->setColumnWidth(c - 1, static_cast<int>((c == 16 ? 22 : 18) * unit));
    }
  }
}

}  // namespace kt
