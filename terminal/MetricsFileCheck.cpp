#include "terminal/MetricsFileCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "terminal/StatusMetrics.h"

namespace kt {

namespace {

const QString kName = QStringLiteral("metrics file");

// Why no file can be made in `folder`, with the system's reason; empty when one can. A real file
// is made and removed: permissions alone do not tell a read-only mount or a full inode table.
QString CannotWriteIn(const QString& folder) {
  QByteArray probe = QFile::encodeName(folder) + "/.knit-terminal-check.XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
  ::close(fd);
  ::unlink(probe.constData());
  return QString();
}

}  // namespace

CheckItem CheckMetricsFile(const QString& textfile) {
  const QString path = textfile.trimmed();
  if (path.isEmpty()) return {true, kName, QStringLiteral("not set")};
  const QFileInfo folder(QFileInfo(path).absolutePath());
  if (!folder.exists())
    return {false, kName,
            QStringLiteral("%1: folder %2: %3")
                .arg(path, folder.filePath(), QString::fromLocal8Bit(std::strerror(ENOENT)))};
  if (!folder.isDir())
    return {false, kName, QStringLiteral("%1: %2 is not a folder").arg(path, folder.filePath())};
  if (const QString why = CannotWriteIn(folder.filePath()); !why.isEmpty())
    return {false, kName,
            QStringLiteral("%1: cannot write in %2: %3").arg(path, folder.filePath(), why)};
  if (const QString problem = MetricsPathProblem(path); !problem.isEmpty())
    return {false, kName, problem};
  return {true, kName, path};
}

}  // namespace kt
