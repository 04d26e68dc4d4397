#pragma once
// The progress grid SS read cell by cell, as every other grid of the program is read: its size,
// each cell as the item the item-per-cell grid held for it (its text, alignment, grey and blue),
// and the column titles. The grid keeps no object per cell; the reader makes each item on
// request from the grid's model.

#include <QTableWidgetItem>
#include <memory>

namespace kt {
class ProgressGrid;
}

namespace kt::test {

class ProgressGridCells {
 public:
  explicit ProgressGridCells(const ProgressGrid* grid) : grid_(grid) {}

  int rowCount() const;
  int columnCount() const;
  // The cell's text and look as an item; nullptr for a cell with neither, where the
  // item-per-cell grid had no item.
  std::unique_ptr<QTableWidgetItem> item(int row, int column) const;
  // The column's title; nullptr outside the grid's columns.
  std::unique_ptr<QTableWidgetItem> horizontalHeaderItem(int column) const;

 private:
  const ProgressGrid* grid_;
};

}  // namespace kt::test
