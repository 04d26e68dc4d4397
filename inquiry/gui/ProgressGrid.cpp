#include "inquiry/gui/ProgressGrid.h"

#include <QPaintEvent>
#include <QTableWidgetItem>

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
  setItemDelegate(new PlainCellDelegate(this, kKeptProgressTexts));
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { DropItemCopies(); });
}

ProgressGrid::~ProgressGrid() = default;

void ProgressGrid::paintEvent(QPaintEvent* event) {
  const int notes = kPgNotes - 1;
  const QRegion dirty = event->region();
  const int x = columnViewportPosition(notes);
  const QRect whole = viewport()->rect();
  const QRect band(x, whole.top(), columnWidth(notes), whole.height());
  // Merges stand in the notes column only. Right to left, or with the column out of the paint,
  // there is nothing to keep apart.
  if (isRightToLeft() || isColumnHidden(notes) || !dirty.intersects(band)) {
    QTableView::paintEvent(event);
    return;
  }
  // The parts touch but never overlap: each cell and each piece of grid line lies in one.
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

int ProgressGrid::rowCount() const { return model_->rowCount(); }

int ProgressGrid::columnCount() const { return model_->columnCount(); }

void ProgressGrid::DropItemCopies() { copies_.clear(); }

QTableWidgetItem* ProgressGrid::item(int row, int column) const {
  if (!model_->HasLook(row, column + 1)) return nullptr;
  std::unique_ptr<QTableWidgetItem>& kept = copies_[{row, column}];
  if (!kept) {
    const QModelIndex index = model_->index(row, column);
    kept = std::make_unique<QTableWidgetItem>(index.data().toString());
    for (int role : {Qt::TextAlignmentRole, Qt::BackgroundRole, Qt::ForegroundRole})
      if (const QVariant v = index.data(role); v.isValid()) kept->setData(role, v);
  }
  return kept.get();
}

QTableWidgetItem* ProgressGrid::horizontalHeaderItem(int column) const {
  if (column < 0 || column >= columnCount()) return nullptr;
  std::unique_ptr<QTableWidgetItem>& kept = copies_[{-1, column}];
  if (!kept)
    kept = std::make_unique<QTableWidgetItem>(
        model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
  return kept.get();
}

}  // namespace kt
