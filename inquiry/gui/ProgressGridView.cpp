#include "inquiry/gui/ProgressGridView.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <cmath>

#include "inquiry/ProgressSheet.h"
#include "inquiry/gui/InquiryFont.h"
#include "inquiry/gui/ProgressGrid.h"
#include "inquiry/gui/ProgressSheetModel.h"

namespace kt {

int ProgressUnitsToPx(double units) { return static_cast<int>(std::lround(units * 7.0)) + 5; }

void SetUpProgressGrid(ProgressGrid* grid) {
  for (int c = 1; c <= kProgressColumnCount; ++c) {
    grid->setColumnWidth(c - 1, ProgressUnitsToPx(ProgressColumnUnits(c)));
    grid->setColumnHidden(c - 1, ProgressColumnAt(c).hidden);
  }
  // A point under the window's 9: the monospaced stand-in runs wider than 굴림체, and the
  // design widths must still hold a date or a four-letter name.
  grid->setFont(InquiryFont(8.5));
  grid->horizontalHeader()->setFont(InquiryFont(8.5, true));
  grid->horizontalHeader()->setHighlightSections(false);
  grid->verticalHeader()->setFont(InquiryFont(8));
  // Data rows outnumber subtotal rows: they take the default, the others are set one by one.
  grid->verticalHeader()->setDefaultSectionSize(kProgressDataRowPx);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setMinimumSectionSize(kProgressDefaultRowPx);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setWordWrap(false);
  grid->setAlternatingRowColors(false);
  grid->setSortingEnabled(false);
  ClearProgressGrid(grid);
}

namespace {

// Rows that are no data rows (subtotals, the one empty row) keep the grid's default height.
void SetRowHeights(ProgressGrid* grid) {
  const ProgressSheet& sheet = grid->Sheet().Sheet();
  QHeaderView* heights = grid->verticalHeader();
  // The view hears of each row's new height only to lay itself out and paint again on a timer,
  // after the grid's first paint; the caller lays the grid out once and paints it whole.
  const QSignalBlocker quiet(heights);
  if (sheet.rows.empty()) {
    heights->resizeSection(0, kProgressDefaultRowPx);
    return;
  }
  for (size_t r = 0; r < sheet.rows.size(); ++r)
    if (sheet.rows[r].kind != ProgressRowKind::Data)
      heights->resizeSection(static_cast<int>(r), kProgressDefaultRowPx);
}

}  // namespace

void ClearProgressGrid(ProgressGrid* grid) {
  grid->clearSpans();
  grid->Sheet().Clear();
  SetRowHeights(grid);
  grid->LayOutNow();
}

void ShowProgressSheet(ProgressGrid* grid, ProgressSheet sheet) {
  // Off while rows, heights and merges go in, so the grid lays out and paints once.
  grid->setUpdatesEnabled(false);
  grid->clearSpans();
  const std::vector<NotesMerge> merges = sheet.merges;
  grid->Sheet().SetSheet(std::move(sheet));
  SetRowHeights(grid);
  for (const NotesMerge& m : merges) grid->setSpan(m.firstRow - 1, kPgNotes - 1, m.rowCount, 1);
  grid->LayOutNow();
  grid->setUpdatesEnabled(true);
  grid->viewport()->update();
}

}  // namespace kt
