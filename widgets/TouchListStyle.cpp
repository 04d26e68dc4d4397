/*
 * Builds the shared head of the two choice panels and turns their grids into touch lists paged by
 * hiding columns rather than scrolling. Row height and column units come from the grid's geometry,
 * and the shown page's first column is stored on the grid.
 */
#include "widgets/TouchListStyle.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "widgets/TerminalStyle.h"

namespace kt {

QFrame* MakeChoicePanel(QWidget* picture1, const ChoicePanelNames& names,
                        const ChoicePanelHead& head, const QString& ko, const QString& en,
                        int pagerLeft) {
  QFrame* in = nullptr;
  // head is const but holds references, so these assignments fill the caller's widget struct; the
  // panel is 602 by 475 pixels.
  head.panel = MakeScreenPanel(picture1, names.panel, 9030, 7125, &in);
  head.koreanTitle = MakeLabel(in, names.koreanTitle, Twips(150, 90, 3600, 390), ko, 24, true,
                               Qt::AlignLeft | Qt::AlignVCenter);
  head.englishTitle = MakeLabel(in, names.englishTitle, Twips(150, 450, 3600, 270), en, 14, false,
                                Qt::AlignLeft | Qt::AlignVCenter);
  SetForeColor(head.koreanTitle, theme::kCaptionCell);
  SetForeColor(head.englishTitle, theme::kCaptionCell);

  // The pager spans 2205 twips from pagerLeft: ◀ 690, counter 825, ▶ 690.
  head.previous = MakeButton(in, names.previous, Twips(pagerLeft, 120, 690, 555),
                             QStringLiteral("◀"), 20, theme::kButton);
  head.page = MakeLabel(in, names.page, Twips(pagerLeft + 690, 120, 825, 555),
                        QStringLiteral("1/1"), 20, true);
  SetForeColor(head.page, theme::kValueText);
  head.next = MakeButton(in, names.next, Twips(pagerLeft + 1515, 120, 690, 555),
                         QStringLiteral("▶"), 20, theme::kButton);
  head.close = MakeButton(in, names.close, Twips(6750, 90, 2160, 600),
                          QStringLiteral("닫 기 (Close)"), 18, theme::kStopButton);
  return in;
}

void AsTouchList(QTableWidget* g) {
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setAlternatingRowColors(false);
  g->setFont(TerminalFont(15, true));
  // Needs the grid's final geometry: 400 pixels with a 1-pixel frame gives 398 / 10 = 39 pixels a
  // row, the remainder left blank.
  const int rowHeight = (g->height() - 2 * g->frameWidth()) / kChoiceGridRows;
  // The minimum moves with the default so a short row is not forced up to the header's minimum.
  g->verticalHeader()->setMinimumSectionSize(rowHeight);
  g->verticalHeader()->setDefaultSectionSize(rowHeight);
  g->setShowGrid(true);
}

double TouchListUnit(QTableWidget* g, double widestPageUnits) {
  // 602 pixels with a 1-pixel frame and a widest page of 40 units gives 600 / 40 = 15 pixels a
  // unit.
  return (g->width() - 2 * g->frameWidth()) / widestPageUnits;
}

namespace {
const char* const kPageFirstColumn = "PageFirstColumn";
}

void ShowPageColumns(QTableWidget* g, int first, int last, bool (*keepHidden)(int column)) {
  // Hiding the other pages' columns rather than scrolling: the page fills the grid exactly and
  // no column of a neighbouring page peeks in to be touched by mistake.
  for (int c = 1; c <= g->columnCount(); ++c)
    g->setColumnHidden(c - 1, c < first || c > last || (keepHidden && keepHidden(c)));
  // Stored on the grid so PageFirstColumn reads it back without other state.
  g->setProperty(kPageFirstColumn, first);
}

int PageFirstColumn(const QTableWidget* g) {
  const QVariant first = g->property(kPageFirstColumn);
  return first.isValid() ? first.toInt() : 1;
}

}  // namespace kt
