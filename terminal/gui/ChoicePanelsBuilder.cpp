/*
 * Builds the worker choice panel SP7 and the lot choice panel sspLot on Picture1, each filling its
 * frame with a title, page buttons, a close button and a grid. Title writes two Label12 slots
 * chosen by index. AsTouchList sizes the rows so that kChoiceGridRows of them fill the grid's
 * height. UnitFor scales column widths so that one page fills the grid's width.
 */
#include "terminal/gui/ChoicePanelsBuilder.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "terminal/gui/DepartmentFaces.h"
#include "terminal/gui/TerminalStyle.h"

namespace kt {
namespace {

// The indexes differ per panel: the worker panel uses 0 and 1, the lot panel 3 for Korean and 2
// for English.
void Title(QWidget* in, int koIndex, int enIndex, const QString& ko, const QString& en,
           TerminalWidgets& w) {
  w.Label12[koIndex] = MakeLabel(in, ArrayName("Label12", koIndex), Twips(150, 90, 3600, 390), ko,
                                 24, true, Qt::AlignLeft | Qt::AlignVCenter);
  w.Label12[enIndex] = MakeLabel(in, ArrayName("Label12", enIndex), Twips(150, 450, 3600, 270),
                                 en, 14, false, Qt::AlignLeft | Qt::AlignVCenter);
  SetForeColor(w.Label12[koIndex], theme::kCaptionCell);
  SetForeColor(w.Label12[enIndex], theme::kCaptionCell);
}

QLabel* PageText(QWidget* in, const char* name, int left, int width) {
  QLabel* l = MakeLabel(in, QString::fromLatin1(name), Twips(left, 120, width, 555),
                        QStringLiteral("1/1"), 20, true);
  SetForeColor(l, theme::kValueText);
  return l;
}

// Touch list: no headers, no scroll bars (paging moves it), rows filling the height.
void AsTouchList(QTableWidget* g) {
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setAlternatingRowColors(false);
  g->setFont(TerminalFont(15, true));
  // Integer division, e.g. an inner height of 375 px gives rows of 37 px, and the leftover pixels
  // stay below the last row.
  const int rowHeight = (g->height() - 2 * g->frameWidth()) / kChoiceGridRows;
  g->verticalHeader()->setMinimumSectionSize(rowHeight);
  g->verticalHeader()->setDefaultSectionSize(rowHeight);
  g->setShowGrid(true);
}

// Grid character units scaled so that the widest page of a touch list fills the grid exactly.
double UnitFor(QTableWidget* g, double widestPageUnits) {
  // Pixels per unit of the inner width, e.g. 576 px over 76 units gives about 7.58 px per unit.
  return (g->width() - 2 * g->frameWidth()) / widestPageUnits;
}

}  // namespace

void BuildWorkerPanel(TerminalWidgets& w) {
  QFrame* in = nullptr;
  w.SP7 = MakeScreenPanel(w.Picture1, QStringLiteral("SP7"), 9030, 7125, &in);
  Title(in, 0, 1, QStringLiteral("작업자 선택"), QStringLiteral("(Choose WORKER)"), w);

  w.cmdMOVE[1] = MakeButton(in, QStringLiteral("cmdMOVE(1)"), Twips(3915, 120, 690, 555),
                            QStringLiteral("◀"), 20, theme::kButton);
  w.lblEMP_PAGE = PageText(in, "lblEMP_PAGE", 4605, 825);
  w.cmdMOVE[0] = MakeButton(in, QStringLiteral("cmdMOVE(0)"), Twips(5430, 120, 690, 555),
                            QStringLiteral("▶"), 20, theme::kButton);
  w.BTNCLOSE = MakeButton(in, QStringLiteral("BTNCLOSE"), Twips(6750, 90, 2160, 600),
                          QStringLiteral("닫 기 (Close)"), 18, theme::kStopButton);

  // Seven department buttons, each 1185 twips wide, with their left edges 1236 twips apart.
  for (int k = 1; k <= 7; ++k) {
    w.cmdWORKER_TEAM[k] =
        MakeButton(in, ArrayName("cmdWORKER_TEAM", k), Twips(105 + (k - 1) * 1236, 720, 1185, 465),
                   DepartmentKoreanCaption(k), 15, theme::kCaptionCell);
  }

  w.SS2 = MakeGrid(in, QStringLiteral("SS2"), Twips(105, 1245, 8640, 5580), kWorkerGridColumns,
                   kChoiceGridRows);
  AsTouchList(w.SS2);
  // Four name columns make a page; the second page ends with the wider last column.
  const double unit = UnitFor(w.SS2, 3 * 18 + 22);
  for (int c = 1; c <= kWorkerGridColumns; ++c) {
    // Odd columns hold codes and stay hidden, even columns show names.
    if (c % 2 == 1) {
      w.SS2->setColumnHidden(c - 1, true);  // worker codes
    } else {
      w.SS2->setColumnWidth(c - 1, static_cast<int>((c == 16 ? 22 : 18) * unit));
    }
  }
}

void BuildLotPanel(TerminalWidgets& w) {
  QFrame* in = nullptr;
  w.sspLot = MakeScreenPanel(w.Picture1, QStringLiteral("sspLot"), 9030, 7125, &in);
  Title(in, 3, 2, QStringLiteral("LOT NO 선택"), QStringLiteral("(Choose LOT NO)"), w);

  w.cmdLOT_MOVE[0] = MakeButton(in, QStringLiteral("cmdLOT_MOVE(0)"), Twips(3945, 120, 690, 555),
                                QStringLiteral("◀"), 20, theme::kButton);
  w.lblLOT_PAGE = PageText(in, "lblLOT_PAGE", 4635, 825);
  w.cmdLOT_MOVE[1] = MakeButton(in, QStringLiteral("cmdLOT_MOVE(1)"), Twips(5460, 120, 690, 555),
                                QStringLiteral("▶"), 20, theme::kButton);
  w.btnLot_Close = MakeButton(in, QStringLiteral("btnLot_Close"), Twips(6750, 90, 2160, 600),
                              QStringLiteral("닫 기 (Close)"), 18, theme::kStopButton);

  // Both grids share one rectangle; ssPass_com is hidden below, so ssLot shows first.
  const QRect grid = Twips(105, 780, 8640, 6180);
  w.ssLot = MakeGrid(in, QStringLiteral("ssLot"), grid, 2, kChoiceGridRows);
  w.ssPass_com = MakeGrid(in, QStringLiteral("ssPass_com"), grid, 2, kChoiceGridRows);
  for (QTableWidget* g : {w.ssLot, w.ssPass_com}) {
    AsTouchList(g);
    // A page is two columns of 36 units; later pages get the same width from the lot loader.
    const int width = static_cast<int>(36 * UnitFor(g, 2 * 36));
    // The default section size gives columns added later the same width.
    g->horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 1; c <= g->columnCount(); ++c) g->setColumnWidth(c - 1, width);
  }
  w.ssPass_com->hide();
}

}  // namespace kt
