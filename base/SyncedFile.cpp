#include "base/SyncedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kt {

namespace {

// The new name must be on disk as well as the bytes, or a power cut can bring the old file back.
bool SyncFolder(const QString& path) {
  const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

Status WriteSyncedFile(const QString& path, const QByteArray& bytes, const QString& what) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return Status::Failure(QStringLiteral("%1: cannot make its folder").arg(what));
  // QSaveFile flushes the bytes to disk before it moves them over the old file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
    return Status::Failure(QStringLiteral("%1: %2").arg(what, file.errorString()));
  if (!SyncFolder(path)) return Status::Failure(QStringLiteral("%1: folder not flushed").arg(what));
  return Status::Ok();
}

Status RemoveSyncedFile(const QString& path, const QString& what) {
  QFile file(path);
  if (!file.exists()) return Status::Ok();
  if (!file.remove())
    return Status::Failure(
        QStringLiteral("%1: cannot remove it: %2").arg(what, file.errorString()));
  if (!SyncFolder(path)) return Status::Failure(QStringLiteral("%1: folder not flushed").arg(what));
  return Status::Ok();
}

}  // namespace kt
