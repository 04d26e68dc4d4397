#include "inquiry/gui/ProgressOutputController.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QStandardPaths>

#include "inquiry/ProgressPrintLayout.h"
#include "inquiry/ProgressWorkbook.h"
#include "inquiry/gui/InquiryWindow.h"
#include "print/gui/ReportViewWindow.h"
#include "widgets/MessageBoxes.h"

namespace kt {

ProgressOutputController::ProgressOutputController(InquiryWindow& window, InquiryWidgets& w)
    : window_(window), w_(w) {
  connect(w_.BTNEXCEL, &QPushButton::clicked, this,
          [this] { RunHandler(&window_, [this] { Export(); }); });
  connect(w_.BTNPRINT, &QPushButton::clicked, this,
          [this] { RunHandler(&window_, [this] { ShowPreview(); }); });
}

void ProgressOutputController::Export() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QFileDialog dialog(&window_, QStringLiteral("엑셀로 저장 (Save as Excel)"), folder,
                     QStringLiteral("Excel (*.xlsx)"));
  dialog.setObjectName(QStringLiteral("ExportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("xlsx"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.selectFile(ProposedWorkbookName(window_.ShownReport().nowDate));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ExportTo(dialog.selectedFiles().first());
}

void ProgressOutputController::ExportTo(const QString& path) {
  const Status written = WriteProgressWorkbook(path, window_.ShownReport());
  if (!written) {
    ShowCommonError(&window_, written.error());
    return;
  }
  ShowMessage(&window_, QStringLiteral("Message"),
              QStringLiteral("엑셀 파일로 저장했습니다.\r\n\r\nSaved as Excel workbook:\r\n") +
                  QDir::toNativeSeparators(path),
              QMessageBox::Information);
}

ReportViewWindow* ProgressOutputController::ShowPreview() {
  if (!preview_) preview_ = new ReportViewWindow;
  // The preview keeps its own copy: the inquiry may be queried again or closed meanwhile.
  const ProgressReport report = window_.ShownReport();
  preview_->ShowReport(
      report.title,
      [report](QPagedPaintDevice& device) { return PrintProgressReport(device, report); },
      QFileInfo(ProposedWorkbookName(report.nowDate)).completeBaseName() + QStringLiteral(".pdf"));
  preview_->resize(1000, 720);
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
  return preview_;
}

}  // namespace kt
