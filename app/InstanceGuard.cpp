#include "app/InstanceGuard.h"

#include <QDir>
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

bool InstanceGuard::TryAcquire() {
  lock_ = std::make_unique<QLockFile>(path_);
  // No age limit: only a lock whose process is gone counts as stale.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) return true;
  lock_.reset();
  return false;
}

}  // namespace kt
