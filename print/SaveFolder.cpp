#include "print/SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kt {

SaveFolder::SaveFolder(QString configured) : configured_(std::move(configured)) {
  if (configured_.trimmed().isEmpty())
    configured_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString SaveFolder::Start() const {
  if (!last_.isEmpty() && QFileInfo(last_).isDir()) return last_;
  if (QDir().mkpath(configured_)) return QDir(configured_).absolutePath();
  return QDir::homePath();
}

void SaveFolder::Remember(const QString& savedFile) { last_ = QFileInfo(savedFile).absolutePath(); }

}  // namespace kt
