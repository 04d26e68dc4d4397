#pragma once
// Files the office saves from the inquiry (the workbook, the printed report as PDF): the bytes are
// written beside the target and moved over it in one step, so a save that fails leaves the file
// that was there before exactly as it was. A failure says, in Korean and English, that the file
// could not be written, why (no space, no permission, folder missing) and what became of the
// previous file.

#include <QByteArray>
#include <QString>

#include "base/Result.h"

namespace kt {

enum class SaveFailureCause { FolderMissing, NoPermission, NoSpace, Other };

// What a saved file is called in the messages: "엑셀 파일" / "Excel workbook".
struct SavedFileKind {
  QString korean;
  QString english;
};
SavedFileKind ExcelFileKind();
SavedFileKind PdfFileKind();
SavedFileKind LabelFileKind();

// Why writing `path` failed, from the errno of the failing step (0 when unknown) and, where that
// says nothing, from the folder itself.
SaveFailureCause DiagnoseSaveFailure(const QString& path, int err);

// The failure message; `detail` (the system's or a library's own words) is added for a cause
// that is none of the three; `previousKept` tells whether a file was there before the save.
QString SaveFailureText(const SavedFileKind& kind, const QString& path, SaveFailureCause cause,
                        const QString& detail, bool previousKept);

// Writes `bytes` to `path` as described above. On failure, nothing is left beside the target and
// the message is SaveFailureText's.
Status WriteFileReplacing(const QString& path, const QByteArray& bytes, const SavedFileKind& kind);

}  // namespace kt
