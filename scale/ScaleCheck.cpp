#include "scale/ScaleCheck.h"

#include <QEventLoop>
#include <QTimer>
#include <optional>

#include "scale/ScaleLink.h"
#include "scale/SerialLock.h"

namespace kt {

namespace {

QString StabilityWord(std::optional<ReadingStability> s) {
  if (s == ReadingStability::Stable) return QStringLiteral(", stable");
  if (s == ReadingStability::Moving) return QStringLiteral(", moving");
  return QString();
}

}  // namespace

CheckItem CheckScale(const QString& port, int waitMs) {
  const QString name = QStringLiteral("scale ") + port;
  // Interrupted while it holds the port (Ctrl+C, a timeout's SIGTERM), the check must not leave
  // its lock behind: run as root, the kiosk user could not take the port again until a reboot.
  // Set up before the port opens, so that no moment of holding it goes unguarded.
  const SerialLockReleaseOnSignal release(SerialLockFilePath(SerialDeviceOf(port)));
  ScaleLink link(port);
  if (!link.Rs232Conn()) return {false, name, QStringLiteral("cannot open: ") + link.OpenError()};

  QEventLoop loop;
  int lines = 0;
  std::optional<ReadingStability> stability;
  QString reading;
  link.SetLineHandler([&](ReadingStability) { ++lines; });
  link.SetWeightHandler([&](const QString& weight) {
    if (lines < 2) return;
    reading = weight;
    // The state of the very line that shows this reading, not of a later line of its burst.
    stability = link.LatestStability();
    loop.quit();
  });
  link.SetStatusHandler([&](const QString&, const QString&) {
    if (!link.PortIsOpen()) loop.quit();  // lost while waiting
  });
  QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
  loop.exec();

  if (!reading.isEmpty())
    return {true, name, QStringLiteral("reading \"%1\"%2").arg(reading, StabilityWord(stability))};
  if (!link.PortIsOpen())
    return {false, name, QStringLiteral("lost while waiting for a weight line")};
  const QString seconds = QString::number(waitMs / 1000.0, 'g', 3);
  if (lines == 0) return {false, name, QStringLiteral("no line within %1 s").arg(seconds)};
  return {false, name,
          QStringLiteral("%1 line(s) within %2 s but no weight in kg").arg(lines).arg(seconds)};
}

}  // namespace kt
