#pragma once
// BTNORD: the order button of a board slot. Its caption is two lines (order, then lot and the
// remaining quantity) in a button 37 px high; with the Korean font's own line height the two
// lines need 38 px and the first is cut at the top. The button draws its caption lines a font
// size apart, as the terminal's old font did, centred in the button.
//
// Every machine press repaints the board's five order buttons, and text shaping is most of a
// button's paint: a face once painted is kept (QPixmapCache) under everything it was painted
// from (caption, font, size, state, colours and the plain colour around its corners) and is
// copied the next time the same face is asked for.

#include <QPushButton>

class QPainter;
class QStyleOptionButton;

namespace kt {

class OrderButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintFace(QPainter& painter, QStyleOptionButton option) const;
};

}  // namespace kt
