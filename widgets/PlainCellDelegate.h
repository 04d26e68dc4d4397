#pragma once
// Paints a grid's cells as Qt's own item delegate does, laying each text out once. Qt's style
// lays a cell's text out for every rectangle it asks about and again to draw it, four or five
// times in all; with a screen of cells that was most of a grid's paint (the progress inquiry,
// the roll history). Texts repeat down a grid (a customer, a date, a worker, "24.0"), and one
// laid-out line serves every cell that shows it the same way.
//
// A cell whose text shows on one line is painted here: with word wrap on (the history), a text
// that fits its cell; with it off (the progress grid), any text, cut with an ellipsis where the
// style cuts it. Everything else (a text that wraps or is cut while wrapping, selected, focused,
// hovered, a check box or an icon) is painted by Qt's delegate itself.

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>

namespace kt {

class PlainCellDelegate : public QStyledItemDelegate {
 public:
  // keptLines: how many laid-out texts are kept before they start over.
  explicit PlainCellDelegate(QObject* parent = nullptr, int keptLines = 4096);
  ~PlainCellDelegate() override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  // Drops the laid-out texts (a grid whose result is replaced by one of other texts).
  void Forget();

  // What decides how a cell's text is laid out.
  struct LineKey {
    QString text;
    QFont font;
    int width = 0;
    int alignment = 0;
    int direction = 0;
    int elide = 0;
    bool wrap = false;
    bool operator==(const LineKey& o) const {
      return width == o.width && alignment == o.alignment && direction == o.direction &&
             elide == o.elide && wrap == o.wrap && text == o.text && font == o.font;
    }
  };

 private:
  struct Laid {
    std::unique_ptr<QTextLayout> whole;
    std::unique_ptr<QTextLayout> cut;  // the elided text, when the whole does not fit
    QSize box;                         // the whole line's box, placed as the style places it
    bool plain = false;                // one line this delegate paints
  };

  // False where the cell needs Qt's own path; nothing is painted then.
  bool PaintPlain(QPainter* painter, QStyleOptionViewItem& opt) const;
  const Laid& LayOut(const LineKey& key) const;

  int keptLines_;
  mutable QHash<LineKey, std::shared_ptr<Laid>> laid_;
};

size_t qHash(const PlainCellDelegate::LineKey& key, size_t seed = 0) noexcept;

}  // namespace kt
