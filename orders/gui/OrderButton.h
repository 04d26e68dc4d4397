#pragma once
// BTNORD: the order button of a board slot. Its caption is two lines (order, then lot and the
// remaining quantity) in a button 37 px high; with the Korean font's own line height the two
// lines need 38 px and the first is cut at the top. The button draws its caption lines a font
// size apart, as the terminal's old font did, centred in the button.
//
// Every machine press repaints the board's five order buttons, and text shaping is most of a
// button's paint: its face is kept as every KeptFaceButton's is.

#include "widgets/KeptFace.h"

namespace kt {

class OrderButton : public KeptFaceButton {
 public:
  using KeptFaceButton::KeptFaceButton;

 protected:
  void PaintFace(QPainter& painter, const QStyleOptionButton& face) const override;
};

}  // namespace kt
