#include "print/gui/OfficeSave.h"

#include <QDir>
#include <QFileDialog>

#include "print/SaveFolder.h"
#include "widgets/MessageBoxes.h"

namespace kt {

QString SavedText(const SavedFileKind& kind, const QString& path) {
  return kind.korean + QStringLiteral("로 저장했습니다.\r\n\r\nSaved as ") + kind.english +
         QStringLiteral(":\r\n") + QDir::toNativeSeparators(path);
}

bool SaveWithDialog(QWidget* parent, const SaveRequest& request, SaveFolder& folder,
                    const std::function<Status(const QString& path)>& write) {
  QFileDialog dialog(parent, request.title, folder.Start(), request.filter);
  dialog.setObjectName(request.dialogName);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(request.suffix);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.selectFile(request.proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const QString path = dialog.selectedFiles().first();
  const Status written = write(path);
  if (!written) {
    ShowCommonError(parent, written.error());
    return false;
  }
  folder.Remember(path);
  ShowMessage(parent, QStringLiteral("Message"), SavedText(request.kind, path),
              QMessageBox::Information);
  return true;
}

}  // namespace kt
