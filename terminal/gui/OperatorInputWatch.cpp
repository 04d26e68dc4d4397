#include "terminal/gui/OperatorInputWatch.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMessageBox>
#include <QWidget>

namespace kt {

namespace {

bool IsOperatorInput(const QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::KeyPress:
      return true;
    case QEvent::FocusIn: {
      const Qt::FocusReason reason = static_cast<const QFocusEvent*>(e)->reason();
      return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
             reason == Qt::BacktabFocusReason;
    }
    default:
      return false;
  }
}

}  // namespace

OperatorInputWatch::OperatorInputWatch(QWidget& terminal, qint32& idleMs)
    : QObject(&terminal), terminal_(terminal), idleMs_(idleMs) {
  qApp->installEventFilter(this);
}

OperatorInputWatch::~OperatorInputWatch() {
  if (qApp) qApp->removeEventFilter(this);
}

bool OperatorInputWatch::IsTerminalControl(QObject* watched) const {
  if (!watched->isWidgetType()) return false;
  const QWidget* window = static_cast<QWidget*>(watched)->window();
  if (window == &terminal_) return true;
  // A message box of a handler belongs to the terminal; the label, inquiry and report windows,
  // though the terminal may own them, are windows of their own with their own return.
  return qobject_cast<const QMessageBox*>(window) && window->parentWidget() &&
         window->parentWidget()->window() == &terminal_;
}

bool OperatorInputWatch::eventFilter(QObject* watched, QEvent* e) {
  if (IsOperatorInput(e) && IsTerminalControl(watched)) idleMs_ = 0;
  return QObject::eventFilter(watched, e);
}

}  // namespace kt
