#include "widgets/WidgetEvents.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>

namespace kt {

namespace {

bool IsLeftButton(QEvent* e) { return static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton; }

// A click is a press and a release of the left button inside the same control, handled once:
// both events stop here, so a panel holding a clickable label does not run its own handler for
// the label's click too. The release comes to the pressed control wherever the finger lifts; off
// the control it is no click. The second press of a double click counts as no new press.
class ClickHook : public QObject {
 public:
  ClickHook(QWidget* w, std::function<void()> handler)
      : QObject(w), widget_(w), handler_(std::move(handler)) {
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        if (!IsLeftButton(e)) return false;
        pressed_ = true;
        e->accept();
        return true;
      case QEvent::MouseButtonRelease: {
        if (!IsLeftButton(e) || !pressed_) return false;
        pressed_ = false;
        e->accept();
        const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (widget_->rect().contains(at)) handler_();
        return true;
      }
      case QEvent::Hide:
        pressed_ = false;
        return false;
      default:
        return false;
    }
  }

 private:
  QWidget* widget_;
  std::function<void()> handler_;
  bool pressed_ = false;
};

class DoubleClickHook : public QObject {
 public:
  DoubleClickHook(QWidget* w, std::function<void()> handler)
      : QObject(w), handler_(std::move(handler)) {
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonDblClick || !IsLeftButton(e)) return false;
    e->accept();
    handler_();
    return true;
  }

 private:
  std::function<void()> handler_;
};

class FocusInHook : public QObject {
 public:
  FocusInHook(QWidget* w, std::function<void()> handler)
      : QObject(w), handler_(std::move(handler)) {
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::FocusIn) return false;
    // Focus handed back because the window became active again is not an operator's touch; it
    // must not undo what the activation just armed (the idle return on the next tick).
    if (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason) return false;
    handler_();
    return false;
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void OnClick(QWidget* w, std::function<void()> handler) { new ClickHook(w, std::move(handler)); }

void OnDoubleClick(QWidget* w, std::function<void()> handler) {
  new DoubleClickHook(w, std::move(handler));
}

void OnFocusIn(QWidget* w, std::function<void()> handler) {
  new FocusInHook(w, std::move(handler));
}

void OnTouch(std::initializer_list<QWidget*> targets, const std::function<void()>& handler) {
  for (QWidget* w : targets) new ClickHook(w, handler);
}

}  // namespace kt
