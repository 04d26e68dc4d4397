/*
 * Stats the path to note its device and inode, then stats it again to tell a deleted file from a
 * replaced one.
 */
#include "base/FileIdentity.h"

#include <sys/stat.h>

#include <QFile>

namespace kt {

FileIdentity::FileIdentity(const QString& path) : path_(path), native_(QFile::encodeName(path)) {}

bool FileIdentity::Note() {
  struct stat st {};
  known_ = ::stat(native_.constData(), &st) == 0;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  return known_;
}

FileIdentity::Change FileIdentity::Compare() const {
  // With nothing noted there is nothing to compare against, so the answer is Same.
  if (!known_) return Change::Same;
  struct stat st {};
  if (::stat(native_.constData(), &st) != 0) return Change::Deleted;
  if (st.st_dev != device_ || st.st_ino != inode_) return Change::Replaced;
  return Change::Same;
}

}  // namespace kt
