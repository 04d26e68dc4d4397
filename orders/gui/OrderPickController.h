#pragma once
// Picking an order from the board: the roll entry panel for a new roll with the next roll number.

#include <QObject>

namespace kt {

class TerminalWindow;

class OrderPickController : public QObject {
 public:
  explicit OrderPickController(TerminalWindow& window);
  void OrderClicked(int index);

 private:
  void BackToBoard();
  TerminalWindow& window_;
};

}  // namespace kt
