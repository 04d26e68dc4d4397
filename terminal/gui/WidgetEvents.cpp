#include "terminal/gui/WidgetEvents.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>

namespace kt {

namespace {

class EventHook : public QObject {
 public:
  EventHook(QWidget* w, QEvent::Type type, std::function<void()> handler, bool takesEvent = false)
      : QObject(w), type_(type), handler_(std::move(handler)), takesEvent_(takesEvent) {
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != type_) return false;
    // Focus handed back because the window became active again is not an operator's touch; it
    // must not undo what the activation just armed (the idle return on the next tick).
    if (type_ == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason)
      return false;
    if (type_ == QEvent::MouseButtonRelease || type_ == QEvent::MouseButtonDblClick) {
      if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
    }
    handler_();
    return takesEvent_;
  }

 private:
  QEvent::Type type_;
  std::function<void()> handler_;
  bool takesEvent_;
};

}  // namespace

void OnClick(QWidget* w, std::function<void()> handler) {
  new EventHook(w, QEvent::MouseButtonRelease, std::move(handler));
}

void OnDoubleClick(QWidget* w, std::function<void()> handler) {
  new EventHook(w, QEvent::MouseButtonDblClick, std::move(handler));
}

void OnFocusIn(QWidget* w, std::function<void()> handler) {
  new EventHook(w, QEvent::FocusIn, std::move(handler));
}

void OnTouch(std::initializer_list<QWidget*> targets, const std::function<void()>& handler) {
  // A release the label leaves unhandled travels on to its parent panel; taking it at the first
  // target that sees it keeps one touch from running the handler twice.
  for (QWidget* w : targets) new EventHook(w, QEvent::MouseButtonRelease, handler, true);
}

}  // namespace kt
