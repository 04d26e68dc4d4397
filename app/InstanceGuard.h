#pragma once
// Refuses a second terminal on the same PC. A lock file, not shared memory: on Linux shared memory
// outlives a crashed terminal, while a lock left by a dead process is taken over.

#include <QLockFile>
#include <QString>
#include <memory>

namespace kt {

class InstanceGuard {
 public:
  enum class Outcome {
    Acquired,        // this process now holds the lock (it keeps it until destroyed)
    AlreadyRunning,  // a live process holds it
    Failed,          // the lock file cannot be made at all: FailureReason() says why
  };

  // The lock path: `path` when given, else $KT_LOCK_FILE, else the runtime folder.
  explicit InstanceGuard(QString path = {});
  Outcome Acquire();
  // True when Acquire() gave Acquired.
  bool TryAcquire() { return Acquire() == Outcome::Acquired; }
  QString Path() const { return path_; }
  // Why the lock could not be made (names the path and the reason); empty otherwise.
  QString FailureReason() const { return failureReason_; }

 private:
  QString path_;
  QString failureReason_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace kt
