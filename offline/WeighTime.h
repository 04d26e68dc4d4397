#pragma once
// When a roll kept through an outage was weighed, on the server's clock: its row is written later,
// and the server's own GETDATE() then would give the replay's time, not the roll's.

#include <QDateTime>
#include <QString>

namespace kt {

// How far the server's clock stands from the terminal's, as last seen at a successful save.
class ServerClockOffset {
 public:
  // `serverNow` as the server gives it in style 120 ("yyyy-MM-dd HH:mm:ss"), read at the
  // terminal's `terminalNow`; a text that is no such time changes nothing.
  void Note(const QString& serverNow, const QDateTime& terminalNow);
  bool Known() const { return known_; }
  // `terminalNow` on the server's clock; the terminal's own time while no save has been seen.
  QDateTime OnServerClock(const QDateTime& terminalNow) const;

 private:
  qint64 offsetMs_ = 0;
  bool known_ = false;
};

// The time as the roll's INS_DATE is written, style 120: "yyyy-MM-dd HH:mm:ss".
QString InsDateText(const QDateTime& at);

}  // namespace kt
