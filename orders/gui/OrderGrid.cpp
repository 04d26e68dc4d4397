#include "orders/gui/OrderGrid.h"

#include <QSignalBlocker>

namespace kt {

namespace {

// A cell of the terminal's grids, its text kept as a string. QTableWidgetItem keeps the text as
// a QVariant, compares it as one and tells the model of every change, also while the model is
// quiet: filling the hidden SS (a machine's fifty orders of 38 cells on every press) spent a
// sixth of the press there. Roles other than the text are QTableWidgetItem's, as before.
class TextCell : public QTableWidgetItem {
 public:
  static constexpr int kType = QTableWidgetItem::UserType + 1;

  explicit TextCell(const QString& text) : QTableWidgetItem(kType), text_(text) {}
  TextCell(const TextCell& other) = default;
  TextCell& operator=(const TextCell&) = delete;

  QTableWidgetItem* clone() const override { return new TextCell(*this); }

  QVariant data(int role) const override {
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text_;
    return QTableWidgetItem::data(role);
  }

  void setData(int role, const QVariant& value) override {
    if (role == Qt::DisplayRole || role == Qt::EditRole)
      SetText(value.toString());
    else
      QTableWidgetItem::setData(role, value);
  }

  void SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // What QTableWidgetItem tells the model; a quiet model hears nothing anyway.
    QTableWidget* grid = tableWidget();
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model || model->signalsBlocked()) return;
    const QModelIndex at = model->index(row(), column());
    emit model->dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
  }

  const QString& Text() const { return text_; }

 private:
  QString text_;
};

}  // namespace

QString GridCell(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row - 1, col - 1);
  if (!item) return QString();
  // The text straight from the cell, without a QVariant there and back: a save reads a whole row.
  if (item->type() == TextCell::kType) return static_cast<const TextCell*>(item)->Text();
  return item->text();
}

void SetGridCell(QTableWidget* grid, int row, int col, const QString& text) {
  QTableWidgetItem* item = grid->item(row - 1, col - 1);
  if (!item) {
    grid->setItem(row - 1, col - 1, new TextCell(text));
  } else if (item->type() == TextCell::kType) {
    static_cast<TextCell*>(item)->SetText(text);
  } else {
    item->setText(text);
  }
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
  const int columns = grid->columnCount();
  cells.reserve(columns);
  for (int c = 1; c <= columns; ++c) cells << GridCell(grid, row, c);
  return BoardRow(cells);
}

}  // namespace kt
