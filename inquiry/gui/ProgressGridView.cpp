#include "inquiry/gui/ProgressGridView.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>
#include <cmath>

#include "inquiry/ProgressSheet.h"
#include "inquiry/gui/InquiryLayoutBuilder.h"

namespace kt {

namespace {

constexpr Qt::Alignment kAmountAlign = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentred = Qt::AlignCenter;

// Items are dressed before they go in, so no change signal is sent per colour or alignment. A
// cell with neither text nor a look of its own gets no item: the grid draws it empty as it is.
QTableWidgetItem* Cell(const ProgressRow& row, int column) {
  const QString& text = row.cells[column - 1];
  const int labelCol = SubtotalLabelColumn(row.kind);
  const bool grey = labelCol && column >= labelCol;
  if (text.isEmpty() && !grey) return nullptr;
  auto* item = new QTableWidgetItem(text);
  if (labelCol && column <= labelCol)
    item->setTextAlignment(kCentred);
  else if (IsAmountColumn(column))
    item->setTextAlignment(kAmountAlign);
  if (grey) {
    item->setBackground(SubtotalBackground(SubtotalGrey(row.kind)));
    item->setForeground(kSubtotalText);
  }
  return item;
}

}  // namespace

int ProgressUnitsToPx(double units) { return static_cast<int>(std::lround(units * 7.0)) + 5; }

QColor SubtotalBackground(int grey) { return QColor(grey, grey, grey); }

void SetUpProgressGrid(QTableWidget* grid) {
  grid->setColumnCount(kProgressColumnCount);
  QStringList headers;
  for (int c = 1; c <= kProgressColumnCount; ++c) headers << ProgressHeader(c);
  grid->setHorizontalHeaderLabels(headers);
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
  grid->verticalHeader()->setDefaultSectionSize(kProgressDefaultRowPx);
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

void ClearProgressGrid(QTableWidget* grid) {
  grid->clearSpans();
  grid->setRowCount(0);
  grid->setRowCount(1);
}

void ShowProgressSheet(QTableWidget* grid, const ProgressSheet& sheet) {
  grid->setUpdatesEnabled(false);
  grid->clearSpans();
  grid->setRowCount(0);
  const int rows = static_cast<int>(sheet.rows.size());
  grid->setRowCount(sheet.EmptyResult() ? 1 : rows);
  QHeaderView* heights = grid->verticalHeader();
  {
    // The view keeps no copy of cell contents, so the per-cell change notices of a fresh fill
    // carry nothing it needs; it is told once, when repainting comes back on.
    const QSignalBlocker quiet(grid->model());
    for (int r = 0; r < rows; ++r) {
      const ProgressRow& row = sheet.rows[static_cast<size_t>(r)];
      for (int c = 1; c <= kProgressColumnCount; ++c)
        if (QTableWidgetItem* item = Cell(row, c)) grid->setItem(r, c - 1, item);
      if (row.kind == ProgressRowKind::Data) heights->resizeSection(r, kProgressDataRowPx);
    }
  }
  for (const NotesMerge& m : sheet.merges)
    grid->setSpan(m.firstRow - 1, kPgNotes - 1, m.rowCount, 1);
  grid->setUpdatesEnabled(true);
  grid->viewport()->update();
}

}  // namespace kt
