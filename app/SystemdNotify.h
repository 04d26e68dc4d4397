#pragma once
// The terminal's word to systemd (sd_notify). Built into the program alone, so only it links
// libsystemd. Without NOTIFY_SOCKET (started by hand, by a test, from a desktop) nothing is sent.

#include <QByteArray>

namespace kt {

// Sends one state ("READY=1", "STATUS=...", "WATCHDOG=1", "STOPPING=1").
void NotifySystemd(const QByteArray& state);

// The watchdog's interval in microseconds when the service asks for one (WatchdogSec=), else 0.
qint64 SystemdWatchdogUsec();

}  // namespace kt
