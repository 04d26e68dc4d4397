#pragma once
// The start of the program, in the order the plant relies on: refuse a second terminal, read the
// connection record (once) and connect, create the window (its record set and panels), register
// the report data source. Any failure ends the program after its box, which shows the reason below
// the plant's sentence; the reason goes to standard error first, as one line, for the journal.
// A database that cannot be reached is no failure when the roll journal can carry the shift: the
// terminal then starts offline (offline/OfflineStart.h).

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/ConfiguredConnection.h"
#include "app/InstanceGuard.h"
#include "base/Clock.h"
#include "base/Result.h"
#include "config/SiteSettings.h"
#include "database/DbConnector.h"

namespace kt {

class TerminalWindow;

class TerminalStartup {
 public:
  explicit TerminalStartup(QString lockPath = {}, const Clock* clock = nullptr);
  ~TerminalStartup();

  // Under the kiosk service: a start-up failure box closes itself after the site's
  // kiosk_retry_s, so that the service starts the terminal again without a touch.
  void SetKiosk(bool kiosk) { kiosk_ = kiosk; }
  // The service manager's ear (sd_notify) and its watchdog interval in microseconds (0: none).
  // A start-up failure box is what the kiosk shows until it ends: the service hears READY=1 with
  // a status naming the failure before the box, and the box answers the watchdog while it stays.
  // Else the service's start timeout (90 s), which no failure would ever end by READY=1, would
  // kill a box that waits a longer kiosk_retry_s.
  void SetServiceNotify(std::function<void(const QByteArray&)> notify, qint64 watchdogUsec) {
    notify_ = std::move(notify);
    watchdogUsec_ = watchdogUsec;
  }
  // The site settings as main read them before the application (for the window's scale), so
  // that start-up reads the file once; read by Start() otherwise.
  void SetSiteSettings(Result<SiteSettings> site) { site_ = std::move(site); }

  // The window ready to show, or null when the program must end (the message was shown).
  TerminalWindow* Start();
  DbConnector& Connector() { return connector_; }

 private:
  // The start-up failure box, with the reason on standard error. Under --kiosk the box closes
  // itself after `kioskSeconds`.
  void ReportStartupFailure(const QString& reason, int kioskSeconds) const;

  bool kiosk_ = false;
  std::function<void(const QByteArray&)> notify_;
  qint64 watchdogUsec_ = 0;
  std::optional<Result<SiteSettings>> site_;
  InstanceGuard guard_;
  Clock systemClock_;
  const Clock* clock_;
  DbConnector connector_;
  std::unique_ptr<TerminalWindow> window_;
};

}  // namespace kt
