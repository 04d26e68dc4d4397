/*
 * Builds the history panel SP6 on Picture1. The grid SS1 takes its headers and widths from the
 * kColumns table, and any column of width 0 is hidden. Below the grid are the roll count and
 * weight totals, each beside a caption cell, and the back button.
 */
#include "terminal/gui/HistoryPanelBuilder.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "terminal/gui/TerminalStyle.h"

namespace kt {
namespace {

// One column of SS1: its header text and its width.
struct HistoryColumn {
  const char* header;
  double width;  // character units; 0 = hidden column
};

// Seven columns are shown; the hidden ones carry the roll's key and its order's identity.
const HistoryColumn kColumns[kHistoryGridColumns] = {
    {"        단번         (Roll No)", 12.5},
    {"GUBUN", 0},
    {"주/야", 0},
    {"SNAME", 0},
    {"ORDER_KG", 0},
    {"MAKE_KG", 0},
    {"생산팀코드", 0},
    {"호기코드", 0},
    {"호기명", 0},
    {"STYLE_NO", 0},
    {"거래처코드", 0},
    {"거래처명", 0},
    {"작지명", 0},
    {"콤보코드", 0},
    {"          콤보명          (Combo)", 14},
    {"작업자코드", 0},
    {"     작업자     (Worker)", 10.5},
    {"SERL", 0},
    {"IPT_CODE", 0},
    {"작업일", 0},
    {"LOT NO", 8.43},
    {"RPM", 5.75},
    {"COUNT", 6.5},
    {" 중량 (Kg)   (Weight    (Kg))", 8.25},
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"PASS_COM", 0},
};

}  // namespace

void BuildHistoryPanel(TerminalWidgets& w) {
  QFrame* in = nullptr;
  w.SP6 = MakeScreenPanel(w.Picture1, QStringLiteral("SP6"), 9030, 7125, &in);

  // Built with no rows.
  w.SS1 = MakeGrid(in, QStringLiteral("SS1"), Twips(90, 90, 8730, 5175), kHistoryGridColumns, 0);
  QStringList headers;
  for (const HistoryColumn& c : kColumns) headers << QString::fromUtf8(c.header);
  w.SS1->setHorizontalHeaderLabels(headers);
  // The headers put Korean and English on two lines by their own blanks.
  w.SS1->horizontalHeader()->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
  w.SS1->horizontalHeader()->setFixedHeight(44);
  w.SS1->verticalHeader()->setFixedWidth(34);
  w.SS1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // SetGridColumnWidth is handed the 1-based c, while setColumnHidden takes c - 1.
  for (int c = 1; c <= kHistoryGridColumns; ++c) {
    if (kColumns[c - 1].width == 0) {
      w.SS1->setColumnHidden(c - 1, true);
    } else {
      SetGridColumnWidth(w.SS1, c, kColumns[c - 1].width);
    }
  }

  MakeCaptionCell(in, QStringLiteral("capTOTAL"), Twips(90, 5340, 1500, 600),
                  QStringLiteral("소  계"), QStringLiteral("(Total)"));
  w.SPCNT = MakeLabel(in, QStringLiteral("SPCNT"), Twips(1650, 5340, 1500, 600),
                      QStringLiteral("0"), 24, true, Qt::AlignRight | Qt::AlignVCenter);
  MakeCaptionCell(in, QStringLiteral("capROLLS"), Twips(3210, 5340, 1020, 600),
                  QStringLiteral("(절)"), QStringLiteral("(Roll)"));
  w.SPKG = MakeLabel(in, QStringLiteral("SPKG"), Twips(4290, 5340, 4530, 600),
                     QStringLiteral("0 (Kg)"), 24, true, Qt::AlignRight | Qt::AlignVCenter);
  // Both totals get the same boxed frame, margin and colours.
  for (QLabel* total : {w.SPCNT, w.SPKG}) {
    total->setFrameShape(QFrame::Box);
    total->setMargin(6);
    SetBackColor(total, kFieldIdle);
    SetForeColor(total, theme::kValueText);
  }

  w.BTNBEFORE = MakeButton(in, QStringLiteral("BTNBEFORE"), Twips(6690, 6000, 2130, 795),
                           QStringLiteral("◀ 이전 (Back)"), 18, theme::kButton);
}

}  // namespace kt
