#pragma once
// BTNORD: the order button of a board slot. Its caption is two lines (order, then lot and the
// remaining quantity) in a button 37 px high; with the Korean font's own line height the two
// lines need 38 px and the first is cut at the top. The button draws its caption lines a font
// size apart, as the terminal's old font did, centred in the button.

#include <QPushButton>

namespace kt {

class OrderButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kt
