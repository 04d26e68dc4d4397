/*
 * Keeps the last seen difference between the server's clock and the terminal's, and applies it to
 * later terminal times.
 */
#include "offline/WeighTime.h"

namespace kt {

namespace {
const QString kStyle120 = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}  // namespace

void ServerClockOffset::Note(const QString& serverNow, const QDateTime& terminalNow) {
  const QDateTime server = QDateTime::fromString(serverNow.trimmed(), kStyle120);
  if (!server.isValid() || !terminalNow.isValid()) return;
  // The offset is positive when the server is ahead: terminal 10:00:00 and server 10:00:05 give
  // 5000, so OnServerClock(10:01:00) returns 10:01:05.
  offsetMs_ = terminalNow.msecsTo(server);
  known_ = true;
}

QDateTime ServerClockOffset::OnServerClock(const QDateTime& terminalNow) const {
  return terminalNow.addMSecs(offsetMs_);
}

QString InsDateText(const QDateTime& at) { return at.toString(kStyle120); }

}  // namespace kt
