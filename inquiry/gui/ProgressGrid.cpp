#include "inquiry/gui/ProgressGrid.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <utility>

#include "inquiry/ProgressColumns.h"
#include "inquiry/gui/ProgressGridHeader.h"
#include "inquiry/gui/ProgressSheetModel.h"
#include "widgets/PlainCellDelegate.h"

namespace kt {

namespace {

// Laid-out cell texts and faces the grid keeps from one result to the next: a screen of a result
// shows a few dozen distinct cells, and the next inquiry mostly shows the same dates, names and
// amounts again.
constexpr int kKeptProgressTexts = 1024;

}  // namespace

ProgressGrid::ProgressGrid(QWidget* parent)
    : QTableView(parent), model_(new ProgressSheetModel(this)) {
  setHorizontalHeader(new ProgressGridHeader(Qt::Horizontal, this));
  setVerticalHeader(new ProgressGridHeader(Qt::Vertical, this));
  setModel(model_);
  auto* cells = new PlainCellDelegate(this, kKeptProgressTexts);
  cells->SetFillsGround(true);
  setItemDelegate(cells);
  // Every pixel of the viewport is painted once: by a cell, a grid line or FillGround. Filled
  // whole first, most of it was painted over again by the cells.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The grid lines are filled here (PaintGridLines); the table keeps its one pixel for them.
  setGridStyle(Qt::NoPen);
}

ProgressGrid::~ProgressGrid() = default;

void ProgressGrid::paintEvent(QPaintEvent* event) {
  const int notes = kPgNotes - 1;
  const QRegion dirty = event->region();
  const int x = columnViewportPosition(notes);
  const QRect whole = viewport()->rect();
  const QRect band(x, whole.top(), columnWidth(notes), whole.height());
  FillGround(dirty);
  // Merges stand in the notes column only. Right to left, or with the column out of the paint,
  // there is nothing to keep apart.
  if (isRightToLeft() || isColumnHidden(notes) || !dirty.intersects(band)) {
    QTableView::paintEvent(event);
  } else {
    // The parts touch but never overlap: each cell lies in one.
    const QRegion parts[] = {
        dirty & QRect(whole.left(), whole.top(), x - whole.left(), whole.height()),
        dirty & QRect(band.right() + 1, whole.top(), whole.right() - band.right(), whole.height()),
        dirty & band};
    for (const QRegion& part : parts) {
      if (part.isEmpty()) continue;
      QPaintEvent partEvent(part);
      QTableView::paintEvent(&partEvent);
    }
  }
  PaintGridLines(dirty);
}

QColor ProgressGrid::GridColour() const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  return QColor::fromRgba(
      static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
}

void ProgressGrid::FillGround(const QRegion& dirty) {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QRegion ground = dirty;
  // The cells fill their own ground, and opaque grid lines cover theirs; the rest of the table's
  // area is no part of any cell.
  if (PlainCellDelegate::GroundOf(option) && (!showGrid() || GridColour().alpha() == 255)) {
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    const int lastY = rows->length() - rows->offset() - 1;
    const int width = columns->length() - columns->offset();
    const QRect whole = viewport()->rect();
    ground -= isRightToLeft()
                  ? QRect(QPoint(whole.right() + 1 - width, 0), QPoint(whole.right(), lastY))
                  : QRect(QPoint(0, 0), QPoint(width - 1, lastY));
  }
  if (ground.isEmpty()) return;
  QPainter painter(viewport());
  const QBrush brush = viewport()->palette().brush(viewport()->backgroundRole());
  for (const QRect& r : ground) painter.fillRect(r, brush);
}

void ProgressGrid::PaintGridLines(const QRegion& dirty) {
  const QHeaderView* rows = verticalHeader();
  const QHeaderView* columns = horizontalHeader();
  if (!showGrid() || rows->count() == 0 || columns->count() == 0) return;
  const QColor colour = GridColour();
  const bool rightToLeft = isRightToLeft();
  const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
  const int lastY = rows->length() - rows->offset() - 1;
  const int notes = kPgNotes - 1;
  QPainter painter(viewport());
  for (QRect area : dirty) {
    // The area the table paints lines in: the dirty rectangle, no further than the last section.
    area.setBottom(std::min(area.bottom(), lastY));
    if (rightToLeft)
      area.setLeft(std::max(area.left(), viewport()->width() - lastX));
    else
      area.setRight(std::min(area.right(), lastX));
    if (!area.isValid()) continue;
    int left = columns->visualIndexAt(area.left());
    int right = columns->visualIndexAt(area.right());
    if (rightToLeft) std::swap(left, right);
    if (left == -1) left = 0;
    if (right == -1) right = columns->count() - 1;
    int bottom = rows->visualIndexAt(area.bottom());
    if (bottom == -1) bottom = rows->count() - 1;
    const int top = rows->visualIndexAt(area.top());
    if (top == -1 || top > bottom) continue;
    for (int v = top; v <= bottom; ++v) {
      const int row = rows->logicalIndex(v);
      if (rows->isSectionHidden(row)) continue;
      const int y = rowViewportPosition(row) + rowHeight(row) - 1;
      const QRect line(area.left(), y, area.width(), 1);
      const QRect merged = MergedNotesCell(row, notes);
      if (merged.isEmpty() || y < merged.top() || y > merged.bottom()) {
        painter.fillRect(line, colour);
        continue;
      }
      // Inside a merged notes cell the line stops on either side of it.
      painter.fillRect(line & QRect(QPoint(area.left(), y), QPoint(merged.left() - 1, y)), colour);
      painter.fillRect(line & QRect(QPoint(merged.right() + 1, y), QPoint(area.right(), y)),
                       colour);
    }
    for (int h = left; h <= right; ++h) {
      const int column = columns->logicalIndex(h);
      if (columns->isSectionHidden(column)) continue;
      const int x = columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
      painter.fillRect(QRect(x, area.top(), 1, area.height()), colour);
    }
  }
}

QRect ProgressGrid::MergedNotesCell(int row, int notes) const {
  if (isColumnHidden(notes) || rowSpan(row, notes) < 2) return {};
  // Where the table cuts the merged cell out of its lines: the cell less the line pixel, and a
  // merge from the first row keeps its first pixel row and column in.
  QRect cut = visualRect(model_->index(row, notes));
  const QModelIndex first = indexAt(cut.center());
  if (horizontalHeader()->visualIndex(first.row()) == 0) cut.setTop(cut.top() + 1);
  if (verticalHeader()->visualIndex(first.row()) == 0) {
    if (isRightToLeft())
      cut.setRight(cut.right() - 1);
    else
      cut.setLeft(cut.left() + 1);
  }
  return cut;
}

}  // namespace kt
