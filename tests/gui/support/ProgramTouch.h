#pragma once
// The real program driven as the floor drives it: touches reaching it through Qt's VNC platform,
// at the places a window of the same build on the same plant shows its controls.

#include <QDeadlineTimer>
#include <QPoint>
#include <QString>
#include <QTcpSocket>
#include <QThread>

namespace kt::test {

// The RFB 3.3 handshake without security, then pointer events (press and release of the first
// button), as a touch screen delivers them.
class VncTouch {
 public:
  bool Connect(quint16 port, int timeoutMs);
  void Touch(QPoint at);

 private:
  void Pointer(int buttons, QPoint at);
  QByteArray Read(qint64 n);
  QTcpSocket socket_;
};

// A loopback port nobody listens on just now.
quint16 FreePort();

// Polls `done` until it holds or `ms` pass.
template <typename F>
bool Within(int ms, F done) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(100);
  }
  return true;
}

// Where a finger lands on the way to a roll of `machine`'s first order: department 1, the
// machine, BTNORD(1), BTNSAVE. Read from a window on `plant` with the configuration in
// `configDir` (KT_CONFIG_DIR is left pointing there). Null points when the road is not there.
struct RoadToSave {
  QPoint dept, machine, order, save;
};
RoadToSave FindRoadToSave(const QString& configDir, const QString& plant, const QString& machine);

}  // namespace kt::test
