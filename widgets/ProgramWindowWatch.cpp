#include "widgets/ProgramWindowWatch.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

namespace kt {

bool IsProgramWindow(const QWidget* window) {
  if (!window || !window->isWindow() || qobject_cast<const QMessageBox*>(window)) return false;
  const Qt::WindowType type = window->windowType();
  return type == Qt::Window || type == Qt::Dialog;
}

ProgramWindowWatch::ProgramWindowWatch(QWidget& main, std::function<void()> closed)
    : QObject(&main), main_(main), closed_(std::move(closed)) {
  qApp->installEventFilter(this);
}

ProgramWindowWatch::~ProgramWindowWatch() { qApp->removeEventFilter(this); }

bool ProgramWindowWatch::eventFilter(QObject* watched, QEvent* e) {
  // Only a hide the program made (accept, close); a window minimized by the system is no closing.
  if (e->type() != QEvent::Hide || e->spontaneous() || !watched->isWidgetType())
    return QObject::eventFilter(watched, e);
  auto* window = static_cast<QWidget*>(watched);
  if (window == &main_ || !IsProgramWindow(window) || !main_.isVisible())
    return QObject::eventFilter(watched, e);
  // A dialog of the inquiry (search, save) or the preview closing over the open inquiry goes back
  // to that window, not to the main one.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != &main_ && top != window && top->isVisible() && IsProgramWindow(top))
      return QObject::eventFilter(watched, e);
  closed_();
  return QObject::eventFilter(watched, e);
}

}  // namespace kt
