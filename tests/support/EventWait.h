#pragma once
// Running Qt's event loop inside GoogleTest cases without Qt Test.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

namespace kt::test {

inline void EnsureCoreApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "kt-test";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

// Processes events until `done()` holds or `timeoutMs` passes; returns done().
template <typename Pred>
bool WaitFor(Pred done, int timeoutMs = 3000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

// Processes events for `ms` milliseconds, for checking that nothing (more) happens.
inline void Settle(int ms = 150) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
}

}  // namespace kt::test
