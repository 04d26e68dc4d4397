#include "scale/SettleWait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "scale/ScaleLink.h"

namespace kt {

void WaitWhileMoving(const ScaleLink& scale, int waitMs) {
  auto settled = [&scale] {
    return !scale.PortIsOpen() || scale.LatestStability() != ReadingStability::Moving;
  };
  if (settled() || waitMs <= 0) return;
  // An elapsed-time clock: a clock set back meanwhile never stretches the wait.
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (settled() || clock.hasExpired(waitMs)) loop.quit();
  });
  tick.start(20);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kt
