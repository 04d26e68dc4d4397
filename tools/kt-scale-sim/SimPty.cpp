/*
 * Creates a pseudo-terminal pair, keeps both ends open and sets the slave end raw at 9600 baud;
 * send writes to the master end. Because the slave stays open here, bytes would pile up between
 * the terminal's opens, so send flushes unread slave input past a backlog or when the master
 * cannot take more.
 */
#include "tools/kt-scale-sim/SimPty.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kt {

namespace {
// More than this many unread bytes means no program has the port open.
constexpr int kUnreadBacklog = 512;
}  // namespace

SimPty::SimPty() {
  // Non-blocking, so a full buffer makes write fail with EAGAIN instead of stalling the timer
  // thread.
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    error_ = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
    return;
  }
  const char* name = ::ptsname(master_);
  if (!name) {
    error_ = "cannot name the pseudo-terminal";
    return;
  }
  path_ = name;
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (slave_ < 0) {
    error_ = std::string("cannot open ") + path_ + ": " + std::strerror(errno);
    return;
  }
  // Raw, or the line discipline echoes and turns CR into LF.
  termios tio{};
  ::tcgetattr(slave_, &tio);
  ::cfmakeraw(&tio);
  ::cfsetispeed(&tio, B9600);
  ::cfsetospeed(&tio, B9600);
  ::tcsetattr(slave_, TCSANOW, &tio);
}

SimPty::~SimPty() {
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

bool SimPty::send(std::string_view bytes) {
  int unread = 0;
  // FIONREAD counts bytes waiting on the slave; with 600 unread, above 512, they are dropped
  // before the new line goes out.
  if (::ioctl(slave_, FIONREAD, &unread) == 0 && unread > kUnreadBacklog)
    ::tcflush(slave_, TCIFLUSH);
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN) return false;
      ::tcflush(slave_, TCIFLUSH);  // full of bytes nobody reads
      pollfd p{master_, POLLOUT, 0};
      // Waits at most 200 ms for room; a port that stays full makes send return false rather than
      // hang.
      if (::poll(&p, 1, 200) <= 0) return false;
      continue;
    }
    // Partial writes are resumed from the unsent rest.
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}

}  // namespace kt
