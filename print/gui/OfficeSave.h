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
// path, then CR LF CR LF and the writer's remark when it has one.
QString SavedText(const SavedFileKind& kind, const QString& path, const QString& remark = {});

// Writes the file at `path`: a failure, or a remark the confirmation adds (empty: none).
using SaveWriter = std::function<Result<QString>(const QString& path)>;
// A writer's outcome without a remark.
Result<QString> WithoutRemark(const Status& written);

// The save dialog: the path chosen, empty when cancelled.
QString AskSavePath(QWidget* parent, const SaveRequest& request, const SaveFolder& folder);
// After the writing: remembers the folder and confirms, or shows the failure text of `written`.
// False when it failed.
bool ConfirmSave(QWidget* parent, const SaveRequest& request, SaveFolder& folder,
                 const QString& path, const Result<QString>& written);

// Asks for the path, writes with `write`, remembers the folder and confirms; the failure text of
// `write` is shown instead when it fails. False when cancelled or failed.
bool SaveWithDialog(QWidget* parent, const SaveRequest& request, SaveFolder& folder,
                    const SaveWriter& write);

}  // namespace kt
