#pragma once
// Saving a file of the office (the inquiry's workbook, the printed report as PDF) through one
// road: a save dialog starting in the shared save folder with a proposed name, the writing, then
// the same confirmation for every kind of file, or the failure in the "자료 관리" box.

#include <QString>
#include <functional>

#include "base/Result.h"
#include "print/SavedFile.h"

class QWidget;

namespace kt {

class SaveFolder;

struct SaveRequest {
  QString dialogName;    // objectName of the dialog
  QString title;         // "엑셀로 저장 (Save as Excel)"
  QString filter;        // "Excel (*.xlsx)"
  QString suffix;        // "xlsx"
  QString proposedName;  // file name offered in the start folder
  SavedFileKind kind;
};

// The confirmation text: "엑셀 파일로 저장했습니다." CR LF CR LF "Saved as Excel workbook:" CR LF
// path.
QString SavedText(const SavedFileKind& kind, const QString& path);

// Asks for the path, writes with `write`, remembers the folder and confirms; the failure text of
// `write` is shown instead when it fails. False when cancelled or failed.
bool SaveWithDialog(QWidget* parent, const SaveRequest& request, SaveFolder& folder,
                    const std::function<Status(const QString& path)>& write);

}  // namespace kt
