#pragma once
// Where the office's save dialogs start: the folder the site sets for exports, else the user's
// documents folder (made when it is missing), and after a save the folder last saved into, for
// as long as the program runs. One is shared by the workbook's and the PDF's dialogs.

#include <QString>

#include "base/CheckItem.h"

namespace kt {

// The folder `[inquiry] export_dir` names: empty, the user's documents folder; a relative path,
// taken under the documents folder; an absolute one as it stands.
QString ExportFolderPath(const QString& configured);

// Whether that folder is there or can be made, and can be written into ("inquiry export
// folder"): a line of the site check, and a start-up warning when it fails. A folder the site
// names is made when missing, as the save dialogs would make it; the documents folder is not.
CheckItem CheckExportFolder(const QString& configured);

class SaveFolder {
 public:
  // `configured` is `[inquiry] export_dir` (see ExportFolderPath).
  explicit SaveFolder(QString configured = {});

  // The folder to start in: the last one saved into while it still exists, else the configured
  // one, made first when it is missing; the documents folder when that cannot be made or
  // written, the home folder when neither can.
  QString Start() const;
  // Notes the folder of a file just saved.
  void Remember(const QString& savedFile);
  // The configured folder as ExportFolderPath gives it.
  QString Configured() const { return configured_; }

 private:
  QString configured_;
  QString last_;
};

}  // namespace kt
