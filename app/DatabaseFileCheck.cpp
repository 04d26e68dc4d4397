/*
 * Checks a resolved database path step by step and reports the first problem found as a failed
 * CheckItem, or a pass that names the path.
 */
#include "app/DatabaseFileCheck.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace kt {

namespace {

// access() checks against the process's real user and group IDs, so it answers for the user
// running the check.
bool MayWrite(const QString& path) { return ::access(QFile::encodeName(path), W_OK) == 0; }

}  // namespace

CheckItem CheckDatabaseFile(const QString& path) {
  const QString name = QStringLiteral("database file");
  const QFileInfo file(path);
  const QString folder = file.absolutePath();
  // The folder is checked first so that a missing folder is not reported as a missing file.
  if (!QFileInfo(folder).isDir())
    return {false, name, QStringLiteral("%1: folder %2 does not exist").arg(path, folder)};
  if (!file.exists()) return {false, name, QStringLiteral("%1: does not exist").arg(path)};
  if (!file.isFile()) return {false, name, QStringLiteral("%1: not a regular file").arg(path)};
  if (!file.isReadable()) return {false, name, QStringLiteral("%1: cannot be read").arg(path)};
  if (!MayWrite(path))
    return {false, name,
            QStringLiteral("%1: cannot be written by this user; saves would be refused").arg(path)};
  if (!MayWrite(folder))
    return {false, name,
            QStringLiteral("%1: folder %2 cannot be written by this user (the database keeps its "
                           "-wal and -shm files there); saves would be refused")
                .arg(path, folder)};
  return {true, name, QStringLiteral("%1, can be written").arg(path)};
}

}  // namespace kt
