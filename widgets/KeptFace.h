#pragma once
// Faces painted once and kept (QPixmapCache) under everything they were painted from: a machine
// button that turns blue and back, a grid's column titles. The style keeps its own pixmaps under
// the palette's cache key, and a palette set again with the same colours is a new palette with
// a new key: every machine press painted the two buttons it re-coloured from scratch and left
// two more pixmaps in the cache. The keys here are made of the colours themselves.
//
// A face is kept only where what lies under it is one plain colour (the widget's own filled
// background, or else the one it stands on): the face is painted onto that colour, so copying it
// gives the pixels painting it in place gives.

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QRect;
class QStyleOptionButton;
class QStyleOptionHeader;
class QWidget;

namespace kt {

// The plain colour painted under `widget`'s area: its own filled background, or else its
// parent's; none when that is a picture, a gradient or nothing at all.
std::optional<QColor> PlainColourUnder(const QWidget* widget);

// The key of one face: numbers kept as their raw bytes (a key is made on every paint), the
// colours of a palette, the font and the text.
class FaceKey {
 public:
  FaceKey& Number(quint32 n) {
    numbers_.push_back(n);
    return *this;
  }
  // Every colour of the palette's current group and of its disabled group.
  FaceKey& Colours(const QPalette& palette);
  QString Make(const QString& kind, const QFont& font, const QString& text) const;

 private:
  std::vector<quint32> numbers_;
};

// Copies the face kept under `key` onto `painter` at `rect`; on a miss `paint` paints it first
// onto a pixmap of rect's size filled with `under`, with the painter's pen, brush, font and
// direction, the face's own rectangle at the origin.
void PaintKeptFace(QPainter& painter, const QRect& rect, qreal ratio, const QString& key,
                   const QColor& under, const std::function<void(QPainter&, const QRect&)>& paint);

// A header section painted through the style (CE_Header) with `option`, its face kept: a grid's
// column titles, the same on every list, laid out and drawn anew on every paint before.
void PaintKeptSection(QPainter& painter, const QStyleOptionHeader& option,
                      const QHeaderView* header);

// A header whose sections' faces are kept, painted as QHeaderView paints them: a grid's row
// numbers.
class KeptFaceHeader : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// A push button whose face (bevel, caption, focus frame) is kept: the machine buttons, and the
// order buttons with their own caption lines. The key holds the class, so two kinds of button
// with the same caption and colours never share a face.
class KeptFaceButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Paints the face with `face` (its rect the face's own) onto `painter`, which starts as a
  // painter on the button: the style's push button unless a kind of button draws its own.
  virtual void PaintFace(QPainter& painter, const QStyleOptionButton& face) const;
};

// A push button whose bevel is kept and whose caption is drawn on it in place: the keypad's keys
// differ only in their captions, so the few bevels of their sizes and colours are painted once and
// every key after the first copies its bevel (the style's own cache misses them: each key has a
// palette of its own).
class KeptBevelButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kt
