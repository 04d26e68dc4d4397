/*
 * Rebuilds a QTableWidgetItem on each request from the progress grid's sheet model, so tests
 * written for item grids can read SS. The caller owns each item returned.
 */
#include "gui/support/ProgressGridCells.h"

#include "inquiry/gui/ProgressGrid.h"
#include "inquiry/gui/ProgressSheetModel.h"

namespace kt::test {

int ProgressGridCells::rowCount() const { return grid_->Sheet().rowCount(); }

int ProgressGridCells::columnCount() const { return grid_->Sheet().columnCount(); }

std::unique_ptr<QTableWidgetItem> ProgressGridCells::item(int row, int column) const {
  const ProgressSheetModel& model = grid_->Sheet();
  // HasLook is asked with column + 1; where it answers false, there is no item.
  if (!model.HasLook(row, column + 1)) return nullptr;
  const QModelIndex index = model.index(row, column);
  auto cell = std::make_unique<QTableWidgetItem>(index.data().toString());
  for (int role : {Qt::TextAlignmentRole, Qt::BackgroundRole, Qt::ForegroundRole})
    if (const QVariant v = index.data(role); v.isValid()) cell->setData(role, v);
  return cell;
}

std::unique_ptr<QTableWidgetItem> ProgressGridCells::horizontalHeaderItem(int column) const {
  if (column < 0 || column >= columnCount()) return nullptr;
  return std::make_unique<QTableWidgetItem>(
      grid_->Sheet().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
}

}  // namespace kt::test
