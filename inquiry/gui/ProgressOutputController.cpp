#include "inquiry/gui/ProgressOutputController.h"

#include <QEvent>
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
  window_.installEventFilter(this);
}

// The preview goes with the inquiry that opened it: one left behind would show the report of an
// inquiry that is gone, and a reopened inquiry would add a second one. It stays a window of its
// own (no parent), so a kiosk compositor shows it as the full window it was.
ProgressOutputController::~ProgressOutputController() {
  if (preview_) preview_->close();
}

bool ProgressOutputController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Close && preview_) preview_->close();
  return false;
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
    preview_ = new ReportViewWindow;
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
