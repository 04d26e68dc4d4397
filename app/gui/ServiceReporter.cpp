/*
 * Reports the terminal window's status through the `notify_` callback and, when a metrics textfile
 * is configured, through a MetricsFile. The constructor wires status changes, the watchdog timer
 * and an event filter on the window. The first paint of the window queues a STATUS= line and
 * READY=1. After that, each status change sends a STATUS= line, but only if it differs from the
 * last one sent. Stopping() stops the watchdog and sends STOPPING=1.
 */
#include "app/gui/ServiceReporter.h"

#include <QEvent>
#include <algorithm>

#include "base/ProgramInfo.h"
#include "config/SiteSettings.h"
#include "terminal/StatusMetrics.h"
#include "terminal/TerminalStatus.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt {

ServiceReporter::ServiceReporter(TerminalWindow& window, Notify notify, qint64 watchdogUsec,
                                 QObject* parent)
    : QObject(parent), window_(window), notify_(std::move(notify)) {
  const TerminalStatus& status = window_.StatusModel();
  if (!window_.Settings().metricsTextfile.isEmpty())
    metrics_ =
        std::make_unique<MetricsFile>(window_.Settings().metricsTextfile, status,
                                      MetricsIdentity{window_.Settings().EffectiveLocalIp(),
                                                      ProgramStartSeconds(), ProgramVersion()});
  connect(&status, &TerminalStatus::changed, this, [this] {
    // Before the first paint, no STATUS= line is sent; the queued ready call sends the current
    // status then.
    if (readyQueued_) SendStatus();
    if (metrics_) metrics_->Changed();
  });
  if (watchdogUsec > 0) {
    // A quarter of the interval: a tick delayed by a busy moment still comes in time.
    watchdog_.setInterval(static_cast<int>(std::max<qint64>(watchdogUsec / 4000, 1)));
    connect(&watchdog_, &QTimer::timeout, this, [this] { notify_("WATCHDOG=1"); });
    watchdog_.start();
  }
  window_.installEventFilter(this);
}

ServiceReporter::~ServiceReporter() = default;

bool ServiceReporter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Paint && !readyQueued_) {
    readyQueued_ = true;
    // Only the first paint matters, so the filter removes itself here.
    window_.removeEventFilter(this);
    // Queued behind the paint itself: ready means on the glass.
    QTimer::singleShot(0, this, [this] {
      SendStatus();
      notify_("READY=1");
    });
  }
  return QObject::eventFilter(watched, event);
}

void ServiceReporter::SendStatus() {
  const QByteArray line = "STATUS=" + StatusLine(window_.StatusModel()).toUtf8();
  // A change that leaves the status text unchanged sends nothing.
  if (line == lastStatus_) return;
  lastStatus_ = line;
  notify_(line);
}

void ServiceReporter::Stopping() {
  if (stopping_) return;
  stopping_ = true;
  watchdog_.stop();
  notify_("STOPPING=1");
  if (metrics_) metrics_->WriteStopped();
}

}  // namespace kt
