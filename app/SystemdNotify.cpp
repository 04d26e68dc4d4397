/*
 * Thin wrappers over sd_notify and sd_watchdog_enabled; a disabled or failed watchdog query gives
 * 0.
 */
#include "app/SystemdNotify.h"

#include <systemd/sd-daemon.h>

namespace kt {

void NotifySystemd(const QByteArray& state) { sd_notify(0, state.constData()); }

qint64 SystemdWatchdogUsec() {
  uint64_t usec = 0;
  return sd_watchdog_enabled(0, &usec) > 0 ? static_cast<qint64>(usec) : 0;
}

}  // namespace kt
