#include "inquiry/gui/ProgressOutputController.h"

#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>

#include "inquiry/ProgressPrintLayout.h"
#include "inquiry/ProgressWorkbook.h"
#include "inquiry/gui/InquiryHost.h"
#include "inquiry/gui/InquiryLayoutBuilder.h"
#include "inquiry/gui/OfficeOutputSettings.h"
#include "print/gui/BackgroundJob.h"
#include "print/gui/OfficeSave.h"
#include "print/gui/ReportViewWindow.h"
#include "widgets/MessageBoxes.h"
#include "widgets/WindowPlacement.h"

namespace kt {

namespace {

// Pages are counted as a printer of this resolution lays them out.
constexpr int kCountingDpi = 1200;

QString Whole(int n) { return QLocale(QLocale::English).toString(n); }

}  // namespace

QString LargePreviewQuestion(int pages) {
  return QStringLiteral(
             "미리보기가 %1쪽입니다. 만드는 데 시간이 걸립니다. 만드시겠습니까?\r\n\r\n"
             "The preview has %1 pages and takes a while to prepare. Prepare it?")
      .arg(Whole(pages));
}

QString WorkbookProgressText(int done, int total) {
  if (total <= 0)
    return QStringLiteral("엑셀 파일을 만드는 중입니다... (Writing the Excel workbook...)");
  return QStringLiteral(
             "엑셀 파일을 만드는 중입니다... %1 / %2행 (Writing the Excel workbook... row %1 of "
             "%2)")
      .arg(Whole(done), Whole(total));
}

ProgressOutputController::ProgressOutputController(InquiryHost& window,
                                                   const InquiryConditionWidgets& conditions)
    : window_(window), job_(new BackgroundJob(window.Screen())) {
  connect(conditions.BTNEXCEL, &QPushButton::clicked, this, [this] { Export(); });
  connect(conditions.BTNPRINT, &QPushButton::clicked, this, [this] { ShowPreview(); });
  window_.Screen()->installEventFilter(this);
}

// The preview goes with the inquiry that opened it: one left behind would show the report of an
// inquiry that is gone, and a reopened inquiry would add a second one. It stays a window of its
// own (no parent), so a kiosk compositor shows it as the full window it was.
ProgressOutputController::~ProgressOutputController() {
  if (preview_) preview_->close();
}

bool ProgressOutputController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_.Screen() && event->type() == QEvent::Close && preview_) preview_->close();
  return false;
}

void ProgressOutputController::Export() {
  if (job_->Running()) return;
  // The report as it stands now: a query meanwhile does not change the file being written.
  const std::shared_ptr<const ProgressReport> report = window_.SharedReport();
  const SaveRequest request{
      QStringLiteral("ExportDialog"),        QStringLiteral("엑셀로 저장 (Save as Excel)"),
      QStringLiteral("Excel (*.xlsx)"),      QStringLiteral("xlsx"),
      ProposedWorkbookName(report->nowDate), ExcelFileKind()};
  const QString path = AskSavePath(window_.Screen(), request, *window_.SaveFolderInUse());
  if (path.isEmpty()) return;
  auto outcome = std::make_shared<Result<WorkbookWritten>>(WorkbookWritten{});
  job_->Start(
      [report, path, outcome](JobProgress& progress) {
        *outcome = WriteProgressWorkbook(path, *report, &progress);
      },
      WorkbookProgressText,
      [this, request, path, outcome](bool) {
        if (*outcome && (*outcome)->stopped) return;
        ConfirmSave(window_.Screen(), request, *window_.SaveFolderInUse(), path,
                    *outcome ? Result<QString>(TextsCutRemark((*outcome)->textsCut))
                             : Result<QString>::Failure(outcome->error()));
      });
}

ReportViewWindow* ProgressOutputController::ShowPreview() {
  const std::shared_ptr<const ProgressReport> report = window_.SharedReport();
  const OfficeOutputSettings& settings = window_.OutputSettings();
  const int pages = ProgressPageCount(*report, kCountingDpi);
  if (pages > settings.previewPagesMax &&
      !AskYesNo(window_.Screen(), QStringLiteral("Question"), LargePreviewQuestion(pages)))
    return nullptr;
  const bool opening = !preview_;
  if (opening) {
    preview_ = new ReportViewWindow;
    preview_->resize(1000, 720);
  }
  preview_->SetSaveFolder(window_.SaveFolderInUse());
  if (settings.printers) preview_->SetPrinters(*settings.printers);
  preview_->ShowReport(
      report->title, ProgressReportSource(report),
      QFileInfo(ProposedWorkbookName(report->nowDate)).completeBaseName() + QStringLiteral(".pdf"));
  if (opening) PlaceOver(preview_, window_.Screen());
  preview_->show();
  if (opening) PlaceOver(preview_, window_.Screen());  // again, now that its frame is known
  preview_->raise();
  preview_->activateWindow();
  return preview_;
}

}  // namespace kt
