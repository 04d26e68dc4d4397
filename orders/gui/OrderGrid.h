#pragma once
// The order grid SS as a row store: 1-based rows and columns, as the order board fills it.

#include <QTableWidget>

#include "terminal/BoardColumns.h"

namespace kt {

BoardRow GridRow(const QTableWidget* grid, int row);
QString GridCell(const QTableWidget* grid, int row, int col);
void SetGridCell(QTableWidget* grid, int row, int col, const QString& text);

}  // namespace kt
