#pragma once
// Tells the main window that one of the program's other windows (the label window, the inquiry,
// the report viewer) has closed and left it the only one on screen. A window manager would then
// activate the main window; without one (a bare VNC server, some kiosk compositors) that word
// comes only with the next touch, too late for the steps it should run.

#include <QObject>
#include <functional>

class QWidget;

namespace kt {

class ProgramWindowWatch : public QObject {
 public:
  // Watches every window of the application until destroyed; `closed` runs once per closing.
  ProgramWindowWatch(QWidget& main, std::function<void()> closed);
  ~ProgramWindowWatch() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWidget& main_;
  std::function<void()> closed_;
};

// A window of the program the operator works in: a plain window or a dialog, not a message box
// (part of the handler that shows it) and not a popup, menu or tool tip.
bool IsProgramWindow(const QWidget* window);

}  // namespace kt
