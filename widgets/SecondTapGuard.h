#pragma once
// A double tap on a field that opens a choice panel: the first tap opens the panel, the second
// lands on whatever cell now lies under the finger and would choose it. A touch on the panel that
// comes within the platform's double-click interval of its opening is that second tap.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>

namespace kt {

class SecondTapGuard {
 public:
  // The panel has just been shown.
  void Opened() { opened_.start(); }
  // True while a touch can only be the rest of the double tap that opened the panel.
  bool IsSecondTap() const {
    return opened_.isValid() &&
           opened_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
  }

 private:
  QElapsedTimer opened_;  // monotonic: a clock set back never makes a late touch look early
};

}  // namespace kt
