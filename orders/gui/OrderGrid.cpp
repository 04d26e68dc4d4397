#include "orders/gui/OrderGrid.h"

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

BoardRow GridRow(const QTableWidget* grid, int row) {
  QStringList cells;
  for (int c = 1; c <= grid->columnCount(); ++c) cells << GridCell(grid, row, c);
  return BoardRow(cells);
}

}  // namespace kt
