/*
 * Carries the office's file saves through one sequence. AskSavePath picks a path in a non-native
 * dialog opened at the shared folder. The caller's writer then returns a Result holding an
 * optional remark. ConfirmSave remembers the folder and shows SavedText, or shows the failure
 * instead. SaveWithDialog chains the three; a caller that writes in a background job calls the
 * first and last itself.
 */
#include "print/gui/OfficeSave.h"

#include <QDir>
#include <QFileDialog>

#include "print/SaveFolder.h"
#include "widgets/MessageBoxes.h"

namespace kt {

QString SavedText(const SavedFileKind& kind, const QString& path, const QString& remark) {
  QString text = kind.korean + QStringLiteral("로 저장했습니다.\r\n\r\nSaved as ") + kind.english +
                 QStringLiteral(":\r\n") + QDir::toNativeSeparators(path);
  // The remark follows after a blank line; an empty one leaves the text ending at the path.
  if (!remark.isEmpty()) text += QStringLiteral("\r\n\r\n") + remark;
  return text;
}

Result<QString> WithoutRemark(const Status& written) {
  // Success becomes an empty remark, so the confirmation adds nothing.
  if (!written) return Result<QString>::Failure(written.error());
  return QString();
}

QString AskSavePath(QWidget* parent, const SaveRequest& request, const SaveFolder& folder) {
  QFileDialog dialog(parent, request.title, folder.Start(), request.filter);
  dialog.setObjectName(request.dialogName);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without an extension gets the suffix, so "report" becomes "report.pdf" for a PDF
  // request.
  dialog.setDefaultSuffix(request.suffix);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.selectFile(request.proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool ConfirmSave(QWidget* parent, const SaveRequest& request, SaveFolder& folder,
                 const QString& path, const Result<QString>& written) {
  if (!written) {
    ShowCommonError(parent, written.error());
    return false;
  }
  // The folder is remembered only after a successful write, so the next dialog starts where this
  // file went.
  folder.Remember(path);
  ShowMessage(parent, QStringLiteral("Message"), SavedText(request.kind, path, written.value()),
              QMessageBox::Information);
  return true;
}

bool SaveWithDialog(QWidget* parent, const SaveRequest& request, SaveFolder& folder,
                    const SaveWriter& write) {
  const QString path = AskSavePath(parent, request, folder);
  if (path.isEmpty()) return false;
  return ConfirmSave(parent, request, folder, path, write(path));
}

}  // namespace kt
