#pragma once
// The service manager's end of sd_notify in tests: a datagram socket bound at a path, handed to
// the program under test as NOTIFY_SOCKET.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cstring>
#include <optional>
#include <utility>

namespace kt::test {

class NotifySocket {
 public:
  explicit NotifySocket(const QString& path) : path_(path) {
    fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd_ < 0 || size_t(name.size()) >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~NotifySocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return bound_; }
  const QString& path() const { return path_; }

  // The next datagram within `ms`, with the moment it came (ms since `clock` started).
  std::optional<std::pair<qint64, QByteArray>> Next(int ms, const QElapsedTimer& clock) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return std::nullopt;
    char buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0) return std::nullopt;
    return std::make_pair(clock.elapsed(), QByteArray(buffer, int(n)));
  }

 private:
  QString path_;
  int fd_ = -1;
  bool bound_ = false;
};

}  // namespace kt::test
