#include "app/gui/StageWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kt {

bool BelongsOnStage(const QWidget* window) {
  if (!window || !window->isWindow()) return false;
  const Qt::WindowType type = window->windowType();
  return type == Qt::Window || type == Qt::Dialog;
}

namespace {

void RaiseButtonsForFingers(QWidget& window, qreal screenScale) {
  if (screenScale <= 0) return;
  const int least = int(std::ceil(kStageButtonScreenPixels / screenScale));
  for (QDialogButtonBox* box : window.findChildren<QDialogButtonBox*>())
    for (QAbstractButton* button : box->buttons())
      if (button->minimumHeight() < least) button->setMinimumHeight(least);
}

}  // namespace

void DressForStage(QGraphicsProxyWidget& proxy, qreal z, qreal screenScale) {
  QWidget* window = proxy.widget();
  if (!window) return;
  if (proxy.parentItem()) {
    // Off the item of the window it came from: that item's stacking would keep it under a window
    // opened later, and its palette is the terminal's dark one.
    const QPointF at = proxy.scenePos();
    proxy.setParentItem(nullptr);
    proxy.setPos(at);
  }
  // Drawn by the scene alone: a file dialog clears this (set when Qt embedded it) and would open
  // a window of its own as well, which the compositor then showed and Qt crashed painting.
  window->setAttribute(Qt::WA_DontShowOnScreen);
  proxy.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  // An embedded window with a parent takes its parent widget's palette (a top-level one does
  // not): a box over the entry panel came out in the panel's dark colours. The roles the window
  // set itself stay; every other is the application's, and set, so nothing is inherited.
  QPalette palette = window->palette().resolve(QApplication::palette(window));
  palette.setResolveMask(~QPalette::ResolveMask(0));
  window->setPalette(palette);
  proxy.setZValue(z);
  // A scene knows nothing of application-modal windows: without this the terminal behind a
  // question still took touches.
  if (window->isModal()) proxy.setPanelModality(QGraphicsItem::SceneModal);
  RaiseButtonsForFingers(*window, screenScale);
  // Keys (a keyboard or a scanner's Enter) go to it, as they would to a window of its own.
  if (QGraphicsScene* scene = proxy.scene()) scene->setActivePanel(&proxy);
  proxy.setFocus(Qt::ActiveWindowFocusReason);
}

void PlaceOnStage(QGraphicsProxyWidget& proxy, const QRectF& area) {
  QWidget* window = proxy.widget();
  if (!window) return;
  const QSize room = area.size().toSize();
  if (window->width() > room.width() || window->height() > room.height())
    window->resize(window->size().boundedTo(room));
  // The item's size: it is what is drawn, and it may follow the window's a moment later.
  const QSizeF size = proxy.size().isValid() ? proxy.size() : QSizeF(window->size());
  QPointF topLeft = area.center() - QPointF(size.width(), size.height()) / 2;
  // A window that could not be shrunk (a fixed size) starts at the area's corner, not off it.
  topLeft.setX(std::max(area.left(), topLeft.x()));
  topLeft.setY(std::max(area.top(), topLeft.y()));
  proxy.setPos(proxy.parentItem() ? proxy.parentItem()->mapFromScene(topLeft) : topLeft);
}

}  // namespace kt
