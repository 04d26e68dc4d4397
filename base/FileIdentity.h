#pragma once
// Which file stands at a path: its device and inode, noted when a program opens the file and
// compared before the program trusts its open handle again. A file deleted, or replaced by
// another under the same name, goes on taking the writes of whoever holds it open, and they
// vanish with it.

#include <sys/types.h>

#include <QByteArray>
#include <QString>

namespace kt {

class FileIdentity {
 public:
  enum class Change { Same, Deleted, Replaced };

  explicit FileIdentity(const QString& path = {});
  const QString& Path() const { return path_; }

  // Notes which file stands at the path now; false (nothing noted) when none does.
  bool Note();
  bool Known() const { return known_; }
  void Forget() { known_ = false; }
  // Against what was noted; Same while nothing was.
  Change Compare() const;

 private:
  QString path_;
  QByteArray native_;  // the path as the file system takes it
  bool known_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace kt
