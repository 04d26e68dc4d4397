#include "base/RegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace kt {

namespace {

RegularFileRead Failed(RegularFileRead::Status status, const QString& path, const QString& why) {
  RegularFileRead r;
  r.status = status;
  r.error = QStringLiteral("%1: %2").arg(path, why);
  return r;
}

QString ErrnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

RegularFileRead ReadRegularFile(const QString& path, qint64 maxBytes) {
  using S = RegularFileRead::Status;
  const QByteArray name = QFile::encodeName(path);
  // Looked at before opening: opening a device can have effects of its own (a tape rewinds,
  // a serial line drops its modem lines).
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) {
    const int err = errno;
    return Failed(err == ENOENT || err == ENOTDIR ? S::Missing : S::Unreadable, path,
                  ErrnoText(err));
  }
  if (!S_ISREG(st.st_mode))
    return Failed(S::NotRegular, path, QStringLiteral("not a regular file"));

  // O_NONBLOCK: should a FIFO have taken the file's place since the look, opening does not wait.
  const Fd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    const int err = errno;
    return Failed(err == ENOENT ? S::Missing : S::Unreadable, path, ErrnoText(err));
  }
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
    return Failed(S::NotRegular, path, QStringLiteral("not a regular file"));
  if (st.st_size > maxBytes)
    return Failed(S::TooLarge, path, QStringLiteral("larger than %1 bytes").arg(maxBytes));

  // Read up to one byte past the cap, so a file that grows meanwhile is still caught.
  QByteArray bytes;
  bytes.resize(maxBytes + 1);
  qint64 got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, static_cast<size_t>(bytes.size() - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed(S::Unreadable, path, ErrnoText(errno));
    }
    if (n == 0) break;
    got += n;
  }
  if (got > maxBytes)
    return Failed(S::TooLarge, path, QStringLiteral("larger than %1 bytes").arg(maxBytes));
  bytes.truncate(got);
  RegularFileRead r;
  r.status = S::Read;
  r.bytes = std::move(bytes);
  return r;
}

}  // namespace kt
