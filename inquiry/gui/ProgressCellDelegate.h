#pragma once
// Paints the progress grid's cells as Qt's own item delegate does, laying each text out once.
// Qt's style lays a cell's text out for every rectangle it asks about and again to draw it, four
// or five times in all; with a screen of cells that was most of a one-customer inquiry's time.
// Cells the plain path does not cover (selected, focused, hovered, a text on more than one line)
// are painted by Qt's delegate itself.

#include <QStyledItemDelegate>

namespace kt {

class ProgressCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  // False where the cell needs Qt's own path; nothing is painted then.
  bool PaintPlain(QPainter* painter, QStyleOptionViewItem& opt) const;
};

}  // namespace kt
