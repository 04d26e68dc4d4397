#pragma once
// The on-screen keypad and the two fields it types into: the roll count and the exit password.
// Also the order board's home button.

#include <QObject>

#include "rolls/KeypadRules.h"

namespace kt {

class TerminalWindow;

class KeypadController : public QObject {
 public:
  explicit KeypadController(TerminalWindow& window);

  void KeyPressed(KeyBlock block, int index);
  void ChooseRollCount();

 private:
  TerminalWindow& window_;
};

}  // namespace kt
