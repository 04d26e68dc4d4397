#include "app/gui/KioskStage.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <algorithm>

#include "terminal/gui/TerminalWindow.h"

namespace kt {

KioskStage::KioskStage(TerminalWindow& window) : window_(window) {
  setObjectName(QStringLiteral("KioskStage"));
  setWindowFlags(Qt::FramelessWindowHint);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setBackgroundBrush(Qt::black);
  scene_.setBackgroundBrush(Qt::black);
  setScene(&scene_);
  proxy_ = scene_.addWidget(&window_);
  setSceneRect(proxy_->boundingRect());
}

KioskStage::~KioskStage() { proxy_->setWidget(nullptr); }

void KioskStage::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  // Never grown here: growing is Qt's scale factor (texts and message boxes with it); shrunk
  // only to fit.
  const QSizeF layout = proxy_->size();
  const qreal fit = std::min({1.0, width() / layout.width(), height() / layout.height()});
  setTransform(QTransform::fromScale(fit, fit));
  centerOn(proxy_);
}

void KioskStage::closeEvent(QCloseEvent* event) {
  // The stage is the terminal's window on the screen: closing it closes the terminal.
  window_.close();
  QGraphicsView::closeEvent(event);
}

}  // namespace kt
