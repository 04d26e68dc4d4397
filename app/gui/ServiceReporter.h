#pragma once
// What the terminal tells its service manager and the plant's monitoring, read from the window's
// status (terminal/TerminalStatus): READY=1 once the first window is painted, a STATUS= line
// whenever the state changes, WATCHDOG=1 from the window's own thread (a window stuck longer than
// the service's WatchdogSec is restarted), STOPPING=1 on a stop; and the metrics file when
// [metrics] textfile names one.

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace kt {

class MetricsFile;
class TerminalWindow;

class ServiceReporter : public QObject {
 public:
  using Notify = std::function<void(const QByteArray& state)>;

  // `watchdogUsec`: the service's watchdog interval, 0 without one.
  ServiceReporter(TerminalWindow& window, Notify notify, qint64 watchdogUsec,
                  QObject* parent = nullptr);
  ~ServiceReporter() override;

  // The terminal is stopping: systemd hears it and the metrics file says so. Once.
  void Stopping();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SendStatus();

  TerminalWindow& window_;
  Notify notify_;
  QTimer watchdog_;
  std::unique_ptr<MetricsFile> metrics_;
  QByteArray lastStatus_;
  bool readyQueued_ = false;
  bool stopping_ = false;
};

}  // namespace kt
