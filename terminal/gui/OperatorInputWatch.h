#pragma once
// The minute before the idle return starts again with every touch, click or key the operator
// gives the terminal or a message box it shows, before any handler runs: what resets the count is
// the operator's hand, not the handlers, so a new handler cannot forget it and a touch on a
// control without one counts the same. Focus moved by a touch or the tab key is input too; focus
// the window hands out on showing or on activation is not.

#include <QObject>

class QWidget;

namespace kt {

class OperatorInputWatch : public QObject {
 public:
  // Watches every event of the application for those that reach `terminal`'s controls or its
  // boxes; `idleMs` is the count to reset. Both outlive the watch, which `terminal` owns.
  OperatorInputWatch(QWidget& terminal, qint32& idleMs);
  ~OperatorInputWatch() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool IsTerminalControl(QObject* watched) const;

  QWidget& terminal_;
  qint32& idleMs_;
};

}  // namespace kt
