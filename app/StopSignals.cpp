/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal through a self-pipe: the handler writes the
 * signal's number as one byte into a global non-blocking pipe, and a QSocketNotifier on the read
 * end calls Read on the event loop, which emits stopRequested. The pipe is global because the
 * handler cannot reach the object, so only one StopSignals may exist at a time.
 */
#include "app/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace kt {

namespace {

int gPipe[2] = {-1, -1};
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Calls nothing but write, and saves and restores errno, so the interrupted code finds errno as it
// left it.
extern "C" void WriteStopSignal(int signal) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  // Nothing to do when the pipe is full: a stop is already on its way.
  [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
  // If the pipe cannot be made, there is no notifier and no handlers are installed, so the signals
  // keep their default action.
  if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &StopSignals::Read);
  struct sigaction action {};
  action.sa_handler = &WriteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kStopSignals) ::sigaction(signal, &action, nullptr);
}

StopSignals::~StopSignals() {
  // Handlers go back to the default before the pipe is closed, so a late signal never writes to a
  // closed descriptor.
  for (int signal : kStopSignals) ::signal(signal, SIG_DFL);
  notifier_.reset();
  for (int& fd : gPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

QString StopSignals::NameOf(int signal) {
  switch (signal) {
    case SIGTERM:
      return QStringLiteral("SIGTERM");
    case SIGINT:
      return QStringLiteral("SIGINT");
    case SIGHUP:
      return QStringLiteral("SIGHUP");
    default:
      return QString::number(signal);
  }
}

void StopSignals::Read() {
  unsigned char byte = 0;
  if (::read(gPipe[0], &byte, 1) == 1) emit stopRequested(byte);
}

}  // namespace kt
