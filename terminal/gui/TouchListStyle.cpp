/*
 * Builds the parts of the paged choice grids and pages a grid by hiding columns. The page on show
 * is kept as a dynamic property of the grid, so PageFirstColumn reports 1 until ShowPageColumns
 * has run on that grid.
 */
#include "terminal/gui/TouchListStyle.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "terminal/gui/TerminalStyle.h"

namespace kt {

void MakeChoiceTitle(QWidget* in, QLabel*& korean, const QString& koreanName, QLabel*& english,
                     const QString& englishName, const QString& ko, const QString& en) {
  korean = MakeLabel(in, koreanName, Twips(150, 90, 3600, 390), ko, 24, true,
                     Qt::AlignLeft | Qt::AlignVCenter);
  english = MakeLabel(in, englishName, Twips(150, 450, 3600, 270), en, 14, false,
                      Qt::AlignLeft | Qt::AlignVCenter);
  SetForeColor(korean, theme::kCaptionCell);
  SetForeColor(english, theme::kCaptionCell);
}

QLabel* MakePageText(QWidget* in, const char* name, int left, int width) {
  QLabel* l = MakeLabel(in, QString::fromLatin1(name), Twips(left, 120, width, 555),
                        QStringLiteral("1/1"), 20, true);
  SetForeColor(l, theme::kValueText);
  return l;
}

void AsTouchList(QTableWidget* g) {
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setAlternatingRowColors(false);
  g->setFont(TerminalFont(15, true));
  // The grid's height must already be set. For example, a height of 402 with a frame of 1 gives
  // (402 - 2) / 10 = 40 pixels per row, and any pixels left over by the integer division stay
  // below the last row.
  const int rowHeight = (g->height() - 2 * g->frameWidth()) / kChoiceGridRows;
  g->verticalHeader()->setMinimumSectionSize(rowHeight);
  g->verticalHeader()->setDefaultSectionSize(rowHeight);
  g->setShowGrid(true);
}

double TouchListUnit(QTableWidget* g, double widestPageUnits) {
  // Pixels per character unit of the inner width. An inner width of 600 and a widest page of 30
  // units give 20.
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
  g->setProperty(kPageFirstColumn, first);
}

int PageFirstColumn(const QTableWidget* g) {
  const QVariant first = g->property(kPageFirstColumn);
  return first.isValid() ? first.toInt() : 1;
}

}  // namespace kt
