/*
 * Polls the application's top-level widgets every 10 ms for visible message boxes. It records each
 * box once and clicks the chosen answer.
 */
#include "stress/MessageBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace kt::test {

MessageBoxCatcher::MessageBoxCatcher(QMessageBox::StandardButton answer) : answer_(answer) {
  connect(&timer_, &QTimer::timeout, this, &MessageBoxCatcher::Poll);
  timer_.start(10);
}

void MessageBoxCatcher::Poll() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box || !box->isVisible() || box->property("kt_seen").toBool()) continue;
    // The property marks a box as handled, so a box still open at the next poll is neither
    // recorded nor clicked twice.
    box->setProperty("kt_seen", true);
    seen_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    QAbstractButton* button = box->button(answer_);
    if (!button) button = box->defaultButton();
    if (!button && !box->buttons().isEmpty()) button = box->buttons().first();
    // The click is queued, so it runs from the event loop after Poll returns.
    if (button) QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
  }
}

}  // namespace kt::test
