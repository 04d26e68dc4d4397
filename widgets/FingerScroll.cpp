#include "widgets/FingerScroll.h"

#include <QAbstractItemView>
#include <QProxyStyle>
#include <QScrollBar>
#include <QScroller>

namespace kt {

namespace {

// The scroll bar's own thickness, everything else as the application's style draws it.
class WideScrollBarStyle : public QProxyStyle {
 public:
  explicit WideScrollBarStyle(int width) : width_(width) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_ScrollBarExtent) return width_;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int width_;
};

}  // namespace

void ScrollByFinger(QAbstractItemView* view, int barWidth) {
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  auto* style = new WideScrollBarStyle(barWidth);
  style->setParent(view->verticalScrollBar());
  view->verticalScrollBar()->setStyle(style);
  QScroller::grabGesture(view->viewport(), QScroller::LeftMouseButtonGesture);
  // The list ends where it ends: no overshoot past its first or last row.
  QScrollerProperties properties = QScroller::scroller(view->viewport())->scrollerProperties();
  properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                             QScrollerProperties::OvershootAlwaysOff);
  properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                             QScrollerProperties::OvershootAlwaysOff);
  QScroller::scroller(view->viewport())->setScrollerProperties(properties);
}

}  // namespace kt
