#include "inquiry/gui/ProgressSheetModel.h"

#include <QBrush>
#include <utility>

namespace kt {

namespace {

constexpr Qt::Alignment kAmountAlign = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

QColor SubtotalBackground(int grey) { return QColor(grey, grey, grey); }

ProgressSheetModel::ProgressSheetModel(QObject* parent)
    : QAbstractTableModel(parent), sheet_(std::make_shared<ProgressSheet>()) {}

ProgressSheetModel::~ProgressSheetModel() = default;

void ProgressSheetModel::SetSheet(ProgressSheet sheet) {
  Replace(std::make_shared<ProgressSheet>(std::move(sheet)));
}

void ProgressSheetModel::Clear() { Replace(std::make_shared<ProgressSheet>()); }

void ProgressSheetModel::Replace(std::shared_ptr<ProgressSheet> sheet) {
  // First no rows at all: a header keeps the heights of the rows that survive a reset, and a
  // data row must not inherit the height of the subtotal row that stood there before.
  beginResetModel();
  noRows_ = true;
  endResetModel();
  beginResetModel();
  sheet_ = std::move(sheet);
  noRows_ = false;
  endResetModel();
}

int ProgressSheetModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || noRows_) return 0;
  // One empty row stands for no result.
  return sheet_->rows.empty() ? 1 : static_cast<int>(sheet_->rows.size());
}

int ProgressSheetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kProgressColumnCount;
}

bool ProgressSheetModel::HasLook(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(sheet_->rows.size()) || column < 1 ||
      column > kProgressColumnCount)
    return false;
  const ProgressRow& r = sheet_->rows[static_cast<size_t>(row)];
  const int labelCol = SubtotalLabelColumn(r.kind);
  return !r.cells[column - 1].isEmpty() || (labelCol && column >= labelCol);
}

QVariant ProgressSheetModel::data(const QModelIndex& index, int role) const {
  const int row = index.row();
  const int column = index.column() + 1;
  if (!index.isValid() || !HasLook(row, column)) return {};
  const ProgressRow& r = sheet_->rows[static_cast<size_t>(row)];
  const int labelCol = SubtotalLabelColumn(r.kind);
  const bool grey = labelCol && column >= labelCol;
  switch (role) {
    case Qt::DisplayRole:
      return r.cells[column - 1];
    case Qt::TextAlignmentRole:
      // The key block of a subtotal row is centred; amounts stand right.
      if (labelCol && column <= labelCol) return int(Qt::AlignCenter);
      if (IsAmountColumn(column)) return int(kAmountAlign);
      return {};
    case Qt::BackgroundRole:
      if (grey) return QBrush(SubtotalBackground(SubtotalGrey(r.kind)));
      return {};
    case Qt::ForegroundRole:
      if (grey) return QBrush(kSubtotalText);
      return {};
    default:
      return {};
  }
}

QVariant ProgressSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < kProgressColumnCount)
    return ProgressHeader(section + 1);
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ProgressSheetModel::flags(const QModelIndex& index) const {
  // Cells are read, never edited; a cell without a look is still selectable, as an empty cell
  // of the item-based grid was.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace kt
