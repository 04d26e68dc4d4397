#include "app/InstanceGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kt {

InstanceGuard::InstanceGuard(QString path) : path_(std::move(path)) {
  if (path_.isEmpty()) path_ = qEnvironmentVariable("KT_LOCK_FILE");
  if (path_.isEmpty()) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    path_ = dir + QStringLiteral("/knit-terminal.lock");
  }
}

InstanceGuard::Outcome InstanceGuard::Acquire() {
  failureReason_.clear();
  lock_ = std::make_unique<QLockFile>(path_);
  // No age limit: only a lock whose process is gone counts as stale.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) return Outcome::Acquired;
  const QLockFile::LockError error = lock_->error();
  lock_.reset();
  // Only a lock that another process holds means another terminal; a folder that is missing or
  // may not be written is a broken installation, and calling it "already running" would send
  // the operator looking for a terminal that does not exist.
  if (error == QLockFile::LockFailedError) return Outcome::AlreadyRunning;
  const QString folder = QFileInfo(path_).absolutePath();
  QString why;
  if (!QFileInfo(folder).isDir())
    why = QStringLiteral("folder %1 does not exist").arg(folder);
  else if (error == QLockFile::PermissionError)
    why = QStringLiteral("no permission to create it in %1").arg(folder);
  else
    why = QStringLiteral("it cannot be created");
  failureReason_ = QStringLiteral("lock file %1: %2").arg(path_, why);
  return Outcome::Failed;
}

}  // namespace kt
