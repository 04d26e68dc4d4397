#include "inquiry/gui/ProgressOutputController.h"

#include <QFileInfo>
#include <QPushButton>

#include "inquiry/ProgressPrintLayout.h"
#include "inquiry/ProgressWorkbook.h"
#include "inquiry/gui/InquiryWindow.h"
#include "print/gui/OfficeSave.h"
#include "print/gui/ReportViewWindow.h"
#include "widgets/WindowPlacement.h"

namespace kt {

ProgressOutputController::ProgressOutputController(InquiryWindow& window, InquiryWidgets& w)
    : window_(window), w_(w) {
  connect(w_.BTNEXCEL, &QPushButton::clicked, this, [this] { Export(); });
  connect(w_.BTNPRINT, &QPushButton::clicked, this, [this] { ShowPreview(); });
}

void ProgressOutputController::Export() {
  const ProgressReport& report = window_.ShownReport();
  const SaveRequest request{
      QStringLiteral("ExportDialog"),       QStringLiteral("엑셀로 저장 (Save as Excel)"),
      QStringLiteral("Excel (*.xlsx)"),     QStringLiteral("xlsx"),
      ProposedWorkbookName(report.nowDate), ExcelFileKind()};
  SaveWithDialog(&window_, request, *window_.SaveFolderInUse(),
                 [&report](const QString& path) -> Result<QString> {
                   const Result<WorkbookWritten> written = WriteProgressWorkbook(path, report);
                   if (!written) return Result<QString>::Failure(written.error());
                   return TextsCutRemark(written->textsCut);
                 });
}

ReportViewWindow* ProgressOutputController::ShowPreview() {
  const bool opening = !preview_;
  if (opening) {
    // A window of its own that belongs to the inquiry: it closes and goes with it.
    preview_ = new ReportViewWindow(&window_);
    preview_->resize(1000, 720);
  }
  preview_->SetSaveFolder(window_.SaveFolderInUse());
  // The preview keeps its own copy: the inquiry may be queried again meanwhile.
  const ProgressReport report = window_.ShownReport();
  preview_->ShowReport(
      report.title,
      [report](QPagedPaintDevice& device) { return PrintProgressReport(device, report); },
      QFileInfo(ProposedWorkbookName(report.nowDate)).completeBaseName() + QStringLiteral(".pdf"));
  if (opening) PlaceOver(preview_, &window_);
  preview_->show();
  if (opening) PlaceOver(preview_, &window_);  // again, now that its frame is known
  preview_->raise();
  preview_->activateWindow();
  return preview_;
}

}  // namespace kt
