#include "app/gui/KioskStage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "app/WindowScale.h"
#include "app/gui/StageWindows.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt {

namespace {
constexpr char kWatched[] = "kt_stage_watched";
}  // namespace

KioskStage::KioskStage() {
  setObjectName(QStringLiteral("KioskStage"));
  setWindowFlags(Qt::FramelessWindowHint);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setBackgroundBrush(Qt::black);
  scene_.setBackgroundBrush(Qt::black);
  setScene(&scene_);
  setSceneRect(Area());
  qApp->installEventFilter(this);
}

KioskStage::KioskStage(TerminalWindow& window) : KioskStage() { Hold(window); }

KioskStage::~KioskStage() {
  qApp->removeEventFilter(this);
  // The windows belong to their owners, not to the scene, which would delete them with itself.
  for (QGraphicsItem* item : scene_.items())
    if (auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item)) proxy->setWidget(nullptr);
}

void KioskStage::Hold(TerminalWindow& window) {
  window_ = &window;
  proxy_ = scene_.addWidget(&window);
  Fit();
}

QRectF KioskStage::Area() const {
  return proxy_ ? proxy_->sceneBoundingRect() : QRectF(QPointF(0, 0), QSizeF(kLayoutSize));
}

qreal KioskStage::ScreenScale() const { return transform().m11() * devicePixelRatioF(); }

void KioskStage::ShowOnScreen() {
  if (const QScreen* screen = this->screen()) setGeometry(screen->geometry());
  showFullScreen();
}

void KioskStage::Fit() {
  // Never grown here: growing is Qt's scale factor (texts and message boxes with it); shrunk
  // only to fit.
  const QRectF area = Area();
  setSceneRect(area);
  const qreal fit = std::min({1.0, width() / area.width(), height() / area.height()});
  setTransform(QTransform::fromScale(fit, fit));
  centerOn(area.center());
}

void KioskStage::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  Fit();
}

void KioskStage::closeEvent(QCloseEvent* event) {
  // The stage is the terminal's window on the screen: closing it closes the terminal.
  if (window_) window_->close();
  QGraphicsView::closeEvent(event);
}

bool KioskStage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show || !watched->isWidgetType())
    return QGraphicsView::eventFilter(watched, event);
  auto* window = static_cast<QWidget*>(watched);
  if (window == this || window == window_ || !BelongsOnStage(window))
    return QGraphicsView::eventFilter(watched, event);
  QGraphicsProxyWidget* proxy = window->graphicsProxyWidget();
  // A window without a parent on the scene: taken before the compositor ever maps it.
  if (!proxy) proxy = scene_.addWidget(window);
  if (proxy->scene() != &scene_) return QGraphicsView::eventFilter(watched, event);
  DressForStage(*proxy, ++topZ_, ScreenScale());
  // Centred again whenever its size changes, however: a message box sizes itself in its show
  // event and again when its buttons grow, and the item follows the window's geometry only
  // after the window's own events.
  if (!proxy->property(kWatched).toBool()) {
    proxy->setProperty(kWatched, true);
    connect(proxy, &QGraphicsWidget::geometryChanged, this,
            [this, placed = QPointer<QGraphicsProxyWidget>(proxy)] { Recentre(placed); });
  }
  Recentre(proxy);
  return QGraphicsView::eventFilter(watched, event);
}

void KioskStage::Recentre(const QPointer<QGraphicsProxyWidget>& proxy) {
  if (placing_ || !proxy || !proxy->widget()) return;
  placing_ = true;
  PlaceOnStage(*proxy, Area());
  placing_ = false;
}

}  // namespace kt
