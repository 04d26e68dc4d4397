#include "orders/gui/OrderGrid.h"

#include <QSignalBlocker>

namespace kt {

QString GridCell(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row - 1, col - 1);
  return item ? item->text() : QString();
}

void SetGridCell(QTableWidget* grid, int row, int col, const QString& text) {
  QTableWidgetItem* item = grid->item(row - 1, col - 1);
  if (!item) {
    grid->setItem(row - 1, col - 1, new QTableWidgetItem(text));
    return;
  }
  item->setText(text);
}

void SetGridRow(QTableWidget* grid, int row, int columns, const QStringList& cells) {
  if (columns < 1) return;
  QAbstractItemModel* model = grid->model();
  {
    // Each cell's own notice costs more than its text (the grids hold up to 38 columns, filled
    // on every machine press); nothing listens to single cells.
    const QSignalBlocker quiet(model);
    for (int c = 1; c <= columns; ++c)
      SetGridCell(grid, row, c, c <= cells.size() ? cells[c - 1] : QString());
  }
  emit model->dataChanged(model->index(row - 1, 0), model->index(row - 1, columns - 1));
}

BoardRow GridRow(const QTableWidget* grid, int row) {
  QStringList cells;
  for (int c = 1; c <= grid->columnCount(); ++c) cells << GridCell(grid, row, c);
  return BoardRow(cells);
}

}  // namespace kt
