#pragma once
// Refuses a second terminal on the same PC. A lock file, not shared memory: on Linux shared memory
// outlives a crashed terminal, while a lock left by a dead process is taken over.

#include <QLockFile>
#include <QString>
#include <memory>

namespace kt {

class InstanceGuard {
 public:
  // The lock path: `path` when given, else $KT_LOCK_FILE, else the runtime folder.
  explicit InstanceGuard(QString path = {});
  // True when this process now holds the lock (it keeps it until destroyed).
  bool TryAcquire();
  QString Path() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace kt
