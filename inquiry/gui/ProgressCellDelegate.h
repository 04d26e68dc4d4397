#pragma once
// Paints the progress grid's cells as Qt's own item delegate does, laying each text out once.
// Qt's style lays a cell's text out for every rectangle it asks about and again to draw it, four
// or five times in all; with a screen of cells that was most of a one-customer inquiry's time.
// Cells the plain path does not cover (selected, focused, hovered, a text on more than one line)
// are painted by Qt's delegate itself.

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>

namespace kt {

class ProgressCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  ~ProgressCellDelegate() override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  // Drops the laid-out texts; the grid calls it when its result is replaced.
  void Forget();

  // What decides how a cell's text is laid out; texts repeat down a result (a customer, an
  // order, a date), and one laid-out line serves every cell that shows it the same way.
  struct LineKey {
    QString text;
    QFont font;
    int width = 0;
    int alignment = 0;
    int direction = 0;
    int elide = 0;
    bool operator==(const LineKey& o) const {
      return width == o.width && alignment == o.alignment && direction == o.direction &&
             elide == o.elide && text == o.text && font == o.font;
    }
  };

 private:
  struct Laid {
    std::unique_ptr<QTextLayout> whole;
    std::unique_ptr<QTextLayout> cut;  // the elided text, when the whole does not fit
    QSize box;                         // the whole line's box, placed as the style places it
    bool oneLine = false;
  };

  // False where the cell needs Qt's own path; nothing is painted then.
  bool PaintPlain(QPainter* painter, QStyleOptionViewItem& opt) const;
  const Laid& LayOut(const LineKey& key) const;

  mutable QHash<LineKey, std::shared_ptr<Laid>> laid_;
};

size_t qHash(const ProgressCellDelegate::LineKey& key, size_t seed = 0) noexcept;

}  // namespace kt
