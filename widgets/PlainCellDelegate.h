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
//
// Where the cell stands on one plain colour (the view's filled area, not an alternate row) and its
// background is none or one plain colour, a cell shown a second time has its face (background and
// text) painted onto that colour and kept: drawing the glyphs was most of what was left of a
// cell's paint, a screen shows few distinct cells, and the next result mostly shows them again.
// Copying the face gives the pixels painting the cell in place gives.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <vector>

namespace kt {

class PlainCellDelegate : public QStyledItemDelegate {
 public:
  // keptLines: how many laid-out texts are kept before they start over; the kept faces start
  // over with them, or when they hold kKeptFacePixels pixels or kKeptFaces cells.
  explicit PlainCellDelegate(QObject* parent = nullptr, int keptLines = 4096);
  static constexpr qsizetype kKeptFacePixels = 1 << 19;
  static constexpr qsizetype kKeptFaces = 8192;  // cells seen, with a face or not yet
  ~PlainCellDelegate() override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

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

  // What a cell's face is painted from besides its laid-out text (kept by the delegate; none
  // for an empty cell).
  struct FaceKey {
    const void* laid = nullptr;
    const void* style = nullptr;
    QSize size;
    QPoint textAt;  // the line's box in the face
    QRgb pen = 0;
    QRgb background = 0;  // 0: no background of its own
    QRgb under = 0;
    int ratio = 0;  // device pixels per thousand pixels
    bool operator==(const FaceKey& o) const {
      return laid == o.laid && style == o.style && size == o.size && textAt == o.textAt &&
             pen == o.pen && background == o.background && under == o.under && ratio == o.ratio;
    }
  };

 private:
  // The plain colour the view's filled area has under a cell; none when that is no plain colour.
  static std::optional<QColor> GroundOf(const QStyleOptionViewItem& opt);

  struct Laid {
    std::unique_ptr<QTextLayout> whole;
    std::unique_ptr<QTextLayout> cut;  // the elided text, when the whole does not fit
    QSize box;                         // the whole line's box, placed as the style places it
    bool plain = false;                // one line this delegate paints
  };

  // False where the cell needs Qt's own path; nothing is painted then.
  bool PaintPlain(QPainter* painter, QStyleOptionViewItem& opt) const;
  const Laid& LayOut(const LineKey& key) const;
  // Paints the cell (its background, then `laid` in `pen` with its box at `box`) onto `painter`,
  // whose clip then holds the cell alone.
  static void PaintCell(QPainter* painter, const QStyleOptionViewItem& opt, const Laid* laid,
                        const QColor& pen, const QRect& box);
  // Copies the cell's kept face, painting it first on a miss; false where no face can stand for
  // the cell (nothing is painted then).
  bool PaintFace(QPainter* painter, const QStyleOptionViewItem& opt, const Laid* laid,
                 const QColor& pen, const QRect& box) const;
  void ForgetFaces() const;
  // `palette` with `text` as its text brush in every group, as the style option sets it.
  const QPalette& WithText(const QPalette& palette, const QBrush& text) const;

  struct TextPalette {
    qint64 key = 0;  // of the palette it was made from
    QBrush text;
    QPalette palette;
  };
  mutable std::vector<TextPalette> textPalettes_;

  int keptLines_;
  mutable QHash<LineKey, std::shared_ptr<Laid>> laid_;
  mutable QHash<FaceKey, QPixmap> faces_;
  mutable qsizetype facePixels_ = 0;
};

size_t qHash(const PlainCellDelegate::LineKey& key, size_t seed = 0) noexcept;
size_t qHash(const PlainCellDelegate::FaceKey& key, size_t seed = 0) noexcept;

}  // namespace kt
