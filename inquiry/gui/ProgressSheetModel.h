#pragma once
// The progress sheet as an item model: the grid reads each cell's text and look straight from
// the sheet's rows when it paints, so a result of ten thousand rows costs no object per cell.

#include <QAbstractTableModel>
#include <QColor>
#include <memory>

#include "inquiry/ProgressSheet.h"

namespace kt {

// The grey of a subtotal row's cells from its label on, and their blue text.
QColor SubtotalBackground(int grey);
inline const QColor kSubtotalText{0, 0, 250};

class ProgressSheetModel : public QAbstractTableModel {
 public:
  explicit ProgressSheetModel(QObject* parent = nullptr);
  ~ProgressSheetModel() override;

  // Shows the sheet, or one empty row for an empty result or no sheet at all. The rows shown
  // before are let go away from the window's thread, after the new ones are in.
  void SetSheet(ProgressSheet sheet);
  void Clear();
  const ProgressSheet& Sheet() const { return *sheet_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Whether the cell has anything to show: text, or the grey of a subtotal row. The item-based
  // grid had no item for the other cells.
  bool HasLook(int row, int column) const;

 private:
  void Replace(std::shared_ptr<ProgressSheet> sheet);

  std::shared_ptr<ProgressSheet> sheet_;
  bool noRows_ = false;  // only between the two resets of Replace
};

}  // namespace kt
