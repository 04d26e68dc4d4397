/*
 * Finds the serial lock file QSerialPort uses for a device and explains a refused open from its
 * contents. It also guards the lock during a run: SerialLockReleaseOnSignal keeps the path in a
 * process-wide buffer and installs handlers for four signals. If one of those signals arrives, the
 * handler unlinks the lock if it names this process, then lets the signal end the program. Its
 * destructor puts the earlier handlers back.
 */
#include "scale/SerialLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>

namespace kt {

QString SerialDeviceOf(const QString& portName) {
  const QFileInfo info(portName);
  // Through a link the lock is named after the real device. If the target is missing,
  // canonicalFilePath is empty and the given name is kept.
  if (info.isSymLink()) {
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty()) return target;
  }
  return portName;
}

QString SerialLockFilePath(const QString& device) {
  // The folders and the order QSerialPort tries them in.
  static const char* const kLockFolders[] = {"/var/lock",         "/etc/locks", "/var/spool/locks",
                                             "/var/spool/uucp",   "/tmp",       "/var/tmp",
                                             "/var/lock/lockdev", "/run/lock"};
  QString name = device;
  // For example, "/dev/ttyS1" becomes "/LCK..ttyS1", and nested device names have their slashes
  // turned into '_'.
  if (name.startsWith(QLatin1String("/dev/"))) name = name.mid(5);
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  name.prepend(QLatin1String("/LCK.."));
  QString path;
  // The first writable folder wins. Otherwise the last readable one is kept.
  for (const char* folder : kLockFolders) {
    const QFileInfo info(QString::fromLatin1(folder));
    if (!info.isReadable()) continue;
    path = info.filePath() + name;
    if (info.isWritable()) break;
  }
  // /var/lock is a link to /run/lock on Debian: the real place is what an administrator finds.
  const QString real = QFileInfo(QFileInfo(path).path()).canonicalFilePath();
  // A folder that cannot be resolved keeps the path as found.
  return real.isEmpty() ? path : real + name;
}

QString SerialLockAdvice(const QString& lockPath, const SerialLockHolder& holder) {
  const QString who =
      holder.owner.isEmpty() ? QString() : QStringLiteral(" of user %1").arg(holder.owner);
  const QString program =
      holder.program.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holder.program);
  // A running holder without a known pid is treated as stale below.
  if (holder.running && holder.pid > 0)
    return QStringLiteral(
               "the port is in use: lock file %1 belongs to process %2%3%4, which is running; "
               "end that program first (the kiosk: sudo systemctl stop knit-terminal)")
        .arg(lockPath)
        .arg(holder.pid)
        .arg(program, who);
  // A pid of 0 (an unreadable or non-numeric first line) gives "a program".
  const QString left =
      holder.pid > 0
          ? QStringLiteral("process %1%2%3, which no longer runs").arg(holder.pid).arg(program, who)
          : QStringLiteral("a program%1").arg(who);
  return QStringLiteral(
             "stale lock file %1 left by %2, and this user may not remove it; remove it with "
             "`sudo rm %1` (and run knit-terminal --check as the kiosk user, not as root)")
      .arg(lockPath, left);
}

QString SerialLockAdviceFor(const QString& device) {
  const QString path = SerialLockFilePath(device);
  QFile file(path);
  // An empty result lets the caller append nothing to the open error.
  if (!file.exists()) return QString();
  SerialLockHolder holder;
  if (file.open(QIODevice::ReadOnly)) {
    const QList<QByteArray> lines = file.read(4096).split('\n');
    holder.pid = lines.value(0).trimmed().toLongLong();
    holder.program = QString::fromUtf8(lines.value(1).trimmed());
  }
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
    const passwd* pw = ::getpwuid(st.st_uid);
    // With no passwd entry, the numeric uid is shown.
    holder.owner = pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(st.st_uid);
  }
  // Signal 0 only tests existence. EPERM means the process exists under another user. errno is
  // read only after kill failed.
  holder.running = holder.pid > 0 && (::kill(pid_t(holder.pid), 0) == 0 || errno == EPERM);
  return SerialLockAdvice(path, holder);
}

namespace {

// Written before the handlers are installed and cleared before they are taken away; the handler
// only reads it. Everything the handler calls is async-signal-safe (open, read, close, getpid,
// fstat, unlink, signal, raise).
char gLockPath[4096];
constexpr int kReleaseSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// One saved action per entry of kReleaseSignals, restored by the destructor.
struct sigaction gPrevious[sizeof kReleaseSignals / sizeof kReleaseSignals[0]];

// Whether the lock file is this process's: it names this process on its first line, as QLockFile
// writes it, or it is still empty and this user's (interrupted between QLockFile's creating the
// file and writing it).
bool LockIsMine(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A zero-length file owned by the effective user counts as this process's.
  const bool emptyOfMine = ::fstat(fd, &st) == 0 && st.st_size == 0 && st.st_uid == ::geteuid();
  char text[32];
  const ssize_t n = emptyOfMine ? 0 : ::read(fd, text, sizeof text);
  ::close(fd);
  if (emptyOfMine) return true;
  long long pid = 0;
  ssize_t i = 0;
  // Reads the leading decimal digits of at most 32 bytes. For example, "1234\nprog" matches a
  // process with pid 1234, while "1234x" never matches.
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pid = pid * 10 + (text[i] - '0');
  return i > 0 && (i == n || text[i] == '\n') && pid == static_cast<long long>(::getpid());
}

// unlink may change errno, so it is restored. Resetting the default action and raising again ends
// the process with that same signal.
extern "C" void ReleaseLockAndEnd(int signal) {
  const int savedErrno = errno;
  if (gLockPath[0] != '\0' && LockIsMine(gLockPath)) ::unlink(gLockPath);
  errno = savedErrno;
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

SerialLockReleaseOnSignal::SerialLockReleaseOnSignal(const QString& lockPath) {
  const QByteArray path = QFile::encodeName(lockPath);
  // An empty or over-long path installs no handlers.
  if (path.isEmpty() || size_t(path.size()) >= sizeof gLockPath) return;
  // The +1 copies the terminating NUL of the QByteArray data.
  std::memcpy(gLockPath, path.constData(), size_t(path.size()) + 1);
  struct sigaction action {};
  action.sa_handler = &ReleaseLockAndEnd;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kReleaseSignals); ++i)
    ::sigaction(kReleaseSignals[i], &action, &gPrevious[i]);
}

SerialLockReleaseOnSignal::~SerialLockReleaseOnSignal() {
  // Nothing was installed when the path is empty.
  if (gLockPath[0] == '\0') return;
  for (size_t i = 0; i < std::size(kReleaseSignals); ++i)
    ::sigaction(kReleaseSignals[i], &gPrevious[i], nullptr);
  // The handlers are restored first, so a signal arriving before then still finds the path.
  gLockPath[0] = '\0';
}

}  // namespace kt
