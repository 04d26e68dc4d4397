/*
 * Drives a running program from outside. VncTouch connects to the program's VNC server and sends
 * presses, and FreePort picks a port for that server. FindRoadToSave opens a window of its own on
 * the same plant and configuration to read, in window coordinates, where the controls to press
 * lie.
 */
#include "gui/support/ProgramTouch.h"

#include <QPushButton>
#include <QTcpServer>
#include <QtEndian>

#include "base/Clock.h"
#include "config/SiteSettings.h"
#include "database/DbConnector.h"
#include "gui/support/MessageBoxGuard.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/TerminalFixture.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt::test {

bool VncTouch::Connect(quint16 port, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  // Retries every 200 ms until the server accepts or the deadline passes, since the program may
  // not be listening yet.
  while (!deadline.hasExpired()) {
    socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (socket_.waitForConnected(1000)) break;
    socket_.abort();
    QThread::msleep(200);
  }
  if (socket_.state() != QAbstractSocket::ConnectedState) return false;
  // The server sends a 12-byte version and the client answers 3.3. A 4-byte security type must
  // then be 1 (none), and the client sends the shared flag. The 24-byte server init follows; its
  // last four bytes give the length of the desktop name read after it.
  if (!Read(12).startsWith("RFB ")) return false;
  socket_.write("RFB 003.003\n");
  if (Read(4) != QByteArray("\0\0\0\1", 4)) return false;  // no security
  socket_.write(QByteArray(1, '\1'));                      // ClientInit: shared
  const QByteArray init = Read(24);
  if (init.size() != 24) return false;
  return Read(qFromBigEndian<quint32>(init.constData() + 20)).size() >= 0;
}

void VncTouch::Touch(QPoint at) {
  Pointer(1, at);
  Pointer(0, at);
}

void VncTouch::Pointer(int buttons, QPoint at) {
  // A pointer event is type 5, then the button mask, then x and y as big-endian 16-bit values; x =
  // 300 goes as 0x01, 0x2C.
  const char message[6] = {5,
                           char(buttons),
                           char(at.x() >> 8),
                           char(at.x() & 0xff),
                           char(at.y() >> 8),
                           char(at.y() & 0xff)};
  socket_.write(message, 6);
  socket_.waitForBytesWritten(1000);
}

QByteArray VncTouch::Read(qint64 n) {
  QByteArray out;
  // Stops early when ten seconds pass with nothing arriving, so the result may be shorter than n.
  while (out.size() < n && (socket_.bytesAvailable() || socket_.waitForReadyRead(10000)))
    out += socket_.read(n - out.size());
  return out;
}

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  // Port 0 lets the system choose, and the probe closes on return, which leaves the port unheld.
  return probe.serverPort();
}

RoadToSave FindRoadToSave(const QString& configDir, const QString& plant, const QString& machine) {
  TerminalFixture::RedirectConfiguration(configDir);
  DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(plant);
  if (!connector.Connect()) return {};
  SiteSettings site;
  site.scalePort = configDir + QStringLiteral("/no-scale");
  Clock clock;
  MessageBoxGuard boxes;
  TerminalWindow window(connector, site, clock);
  OperatorDriver op(window);
  if (!op.WalkToBoard(1, machine)) return {};
  auto centre = [&](const QString& name) {
    QWidget* c = op.Control(name);
    return c ? c->mapTo(&window, c->rect().center()) : QPoint();
  };
  RoadToSave road;
  road.dept = centre(QStringLiteral("BTN_S(1)"));
  const auto& buttons = window.Widgets().machines.BTN_HO;
  // Index 0 is skipped. The first button captioned `machine` wins, and when none matches the point
  // stays null.
  for (int k = 1; road.machine.isNull() && k < int(buttons.size()); ++k)
    if (buttons[k]->text() == machine) road.machine = centre(QStringLiteral("BTN_HO(%1)").arg(k));
  road.order = centre(QStringLiteral("BTNORD(1)"));
  road.save = centre(QStringLiteral("BTNSAVE"));
  return road;
}

}  // namespace kt::test
