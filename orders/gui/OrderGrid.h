#pragma once
// The order grid SS as a row store: 1-based rows and columns, as the order board fills it.

#include <QTableWidget>

#include "terminal/BoardColumns.h"

namespace kt {

BoardRow GridRow(const QTableWidget* grid, int row);
QString GridCell(const QTableWidget* grid, int row, int col);
void SetGridCell(QTableWidget* grid, int row, int col, const QString& text);
// Cells 1..columns of a row from `cells` (an empty text where cells run out), with one change
// notice for the row instead of one per cell.
void SetGridRow(QTableWidget* grid, int row, int columns, const QStringList& cells);

}  // namespace kt
