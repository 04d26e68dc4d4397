#pragma once
// Where the office's save dialogs start: the folder the site sets for exports, else the user's
// documents folder (made when it is missing), and after a save the folder last saved into, for
// as long as the program runs. One is shared by the workbook's and the PDF's dialogs.

#include <QString>

namespace kt {

class SaveFolder {
 public:
  // `configured` is `[inquiry] export_dir`; empty means the user's documents folder.
  explicit SaveFolder(QString configured = {});

  // The folder to start in: the last one saved into while it still exists, else the configured
  // one, made first when it is missing; the home folder when that cannot be made.
  QString Start() const;
  // Notes the folder of a file just saved.
  void Remember(const QString& savedFile);
  QString Configured() const { return configured_; }

 private:
  QString configured_;
  QString last_;
};

}  // namespace kt
