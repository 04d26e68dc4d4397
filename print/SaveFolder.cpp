#include "print/SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kt {

namespace {

QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? QDir::homePath() : documents;
}

// Why `folder` cannot serve as a save folder once making it was tried; empty when it can.
QString FolderProblem(const QString& folder) {
  const QFileInfo info(folder);
  if (info.isDir()) return info.isWritable() ? QString() : QStringLiteral("no permission to write");
  // The nearest part of the path that is there says why the rest could not be made.
  QFileInfo there = info;
  while (!there.exists() && !there.isRoot() && there.absolutePath() != there.absoluteFilePath())
    there = QFileInfo(there.absolutePath());
  if (there.exists() && !there.isDir())
    return QStringLiteral("%1 is a file, not a folder").arg(there.absoluteFilePath());
  return QStringLiteral("the folder cannot be made");
}

bool Usable(const QString& folder) {
  return QDir().mkpath(folder) && FolderProblem(folder).isEmpty();
}

}  // namespace

QString ExportFolderPath(const QString& configured) {
  const QString path = configured.trimmed();
  if (path.isEmpty()) return DocumentsFolder();
  if (QDir::isRelativePath(path)) return QDir::cleanPath(QDir(DocumentsFolder()).filePath(path));
  return QDir::cleanPath(path);
}

CheckItem CheckExportFolder(const QString& configured) {
  const QString folder = ExportFolderPath(configured);
  // Nothing set is nothing the site can get wrong: the documents folder is made when first used.
  if (configured.trimmed().isEmpty())
    return {true, QStringLiteral("inquiry export folder"),
            folder + QStringLiteral(" (the documents folder)")};
  QDir().mkpath(folder);
  const QString problem = FolderProblem(folder);
  if (problem.isEmpty()) return {true, QStringLiteral("inquiry export folder"), folder};
  return {false, QStringLiteral("inquiry export folder"),
          QStringLiteral("[inquiry] export_dir %1: %2; the save dialogs start in %3")
              .arg(folder, problem, DocumentsFolder())};
}

SaveFolder::SaveFolder(QString configured) : configured_(ExportFolderPath(configured)) {}

QString SaveFolder::Start() const {
  if (!last_.isEmpty() && QFileInfo(last_).isDir()) return last_;
  if (Usable(configured_)) return QDir(configured_).absolutePath();
  if (const QString documents = DocumentsFolder(); Usable(documents)) return documents;
  return QDir::homePath();
}

void SaveFolder::Remember(const QString& savedFile) { last_ = QFileInfo(savedFile).absolutePath(); }

}  // namespace kt
