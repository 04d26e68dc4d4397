/*
 * Runs the preview window's three kinds of work through one BackgroundJob: laying out the preview,
 * printing and writing a PDF. Each start disables the print and PDF actions in JobStarted. Each
 * finish callback runs JobEnded, which enables them again and calls StartPreview, so a report
 * handed over while another job ran is laid out then. sourceNumber_, previewWanted_ and layingOut_
 * decide whether a finished layout still belongs to the report shown. Workers capture copies of
 * the source and shared pointers for their results, not the window.
 */
#include "print/gui/ReportViewWindow.h"

#include <QAction>
#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

#include "print/JobProgress.h"
#include "print/SavedFile.h"
#include "print/gui/BackgroundJob.h"
#include "print/gui/OfficeSave.h"
#include "print/gui/ReportPageView.h"
#include "widgets/MessageBoxes.h"

namespace kt {

namespace {

// The resolution the preview is laid out at: the page is drawn from it at every zoom, sharp
// enough for 800 % and with glyphs small enough to be cached.
constexpr int kPreviewDpi = 300;

// The PDF written in memory first, so a failure to write leaves the file that was there before.
Result<JobEnd> WritePdf(const QString& path, const QString& title, const ReportSource& source,
                        JobProgress& progress) {
  // The whole file is built in this buffer; the path is touched only once painting has finished.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    // The writer lives only in this scope, so it is destroyed before the buffer's bytes are read
    // below.
    QPdfWriter writer(&pdf);
    writer.setResolution(1200);  // as a high-resolution printer
    writer.setTitle(title);
    const Result<JobEnd> painted = PaintReport(writer, source, progress);
    // A failure or a cancel returns here, leaving any file at the path as it was.
    if (!painted || painted.value() == JobEnd::Stopped) return painted;
  }
  const Status written = WriteFileReplacing(path, pdf.data(), PdfFileKind());
  if (!written) return Result<JobEnd>::Failure(written.error());
  return JobEnd::Finished;
}

QString PageProgress(const QString& korean, const QString& english, int done, int total) {
  // With no known total the line carries no page numbers.
  if (total <= 0) return korean + QStringLiteral("... (") + english + QStringLiteral("...)");
  const QLocale figures(QLocale::English);
  // The page shown is the one being worked on: done 0 of 12 reads "1 / 12", and the figure never
  // passes the total. English figures group thousands with commas, as in 1,200.
  return QStringLiteral("%1... %2 / %3쪽 (%4... page %2 of %3)")
      .arg(korean, figures.toString(std::min(done + 1, total)), figures.toString(total), english);
}

}  // namespace

// Both counts are ignored: the preview's line stays the same throughout.
QString PreviewProgressText(int, int) {
  return QStringLiteral("미리보기를 만드는 중입니다... (Preparing the preview...)");
}

QString PrintProgressText(int done, int total) {
  return PageProgress(QStringLiteral("인쇄하는 중입니다"), QStringLiteral("Printing"), done, total);
}

QString PdfProgressText(int done, int total) {
  return PageProgress(QStringLiteral("PDF 파일을 만드는 중입니다"),
                      QStringLiteral("Writing the PDF file"), done, total);
}

ReportViewWindow::ReportViewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), bar_(new QToolBar(this)) {
  setObjectName(QStringLiteral("FrmRptView"));
  // Closing the window deletes it, and with it the viewer and the job it owns.
  setAttribute(Qt::WA_DeleteOnClose);
  viewer_ = new ReportPageView(this);
  viewer_->setObjectName(QStringLiteral("CRViewer1"));
  // Only a starting geometry; resizeEvent makes the viewer cover the whole window.
  viewer_->setGeometry(4, 6, 735, 631);
  job_ = new BackgroundJob(this);

  bar_->setObjectName(QStringLiteral("ReportBar"));
  bar_->setIconSize(QSize(16, 16));
  bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar_->setAutoFillBackground(true);
  QAction* print =
      bar_->addAction(QStringLiteral("인쇄 (Print)"), this, &ReportViewWindow::PrintWithDialog);
  print->setObjectName(QStringLiteral("ReportPrint"));
  print->setShortcut(QKeySequence::Print);
  QAction* pdf = bar_->addAction(QStringLiteral("PDF"), this, &ReportViewWindow::SavePdfWithDialog);
  pdf->setObjectName(QStringLiteral("ReportPdf"));
  bar_->addSeparator();
  // The zoom actions act on the viewer alone and stay enabled while a job runs.
  bar_->addAction(QStringLiteral("확대 +"), viewer_, [this] { viewer_->ZoomIn(); });
  bar_->addAction(QStringLiteral("축소 −"), viewer_, [this] { viewer_->ZoomOut(); });
  bar_->addAction(QStringLiteral("쪽 맞춤"), viewer_, [this] { viewer_->FitInView(); });
  bar_->addAction(QStringLiteral("폭 맞춤"), viewer_, [this] { viewer_->FitToWidth(); });
  bar_->addSeparator();
  QAction* close = bar_->addAction(QStringLiteral("닫기 (Close)"), this, &QWidget::close);
  close->setObjectName(QStringLiteral("ReportClose"));
  close->setShortcut(QKeySequence(Qt::Key_Escape));
  // The bar's buttons carry their action's name, so they can be found and touched.
  for (QAction* a : bar_->actions())
    if (QWidget* button = bar_->widgetForAction(a); button && !a->objectName().isEmpty())
      button->setObjectName(a->objectName());
  addActions(bar_->actions());
  resize(745, 644);
}

ReportViewWindow::~ReportViewWindow() = default;

void ReportViewWindow::ShowReport(const QString& title, ReportSource source,
                                  const QString& pdfName) {
  setWindowTitle(title);
  source_ = std::move(source);
  // Lets a layout still running for the previous report see that it is stale.
  ++sourceNumber_;
  previewWanted_ = true;
  pdfName_ = pdfName;
  // The old pages leave the view at once; the page layout is already the new report's.
  viewer_->SetReport(nullptr, source_->page, kPreviewDpi);
  // A layout of the report shown before is of no use now: it is stopped, and this one follows.
  // A print or a PDF under way goes on; this one is laid out after it.
  if (layingOut_)
    job_->Stop();
  else
    StartPreview();
}

void ReportViewWindow::StartPreview() {
  // Returns when nothing waits to be laid out, as when a print ends for a report already shown.
  if (!source_ || !previewWanted_) return;
  const int number = sourceNumber_;
  // Shared between the worker, which fills it, and the finish callback, which reads it.
  auto made = std::make_shared<std::shared_ptr<const PagedReport>>();
  // layOut is copied when the job starts, so a later ShowReport replacing source_ does not reach
  // the worker.
  const bool started = job_->Start(
      [made, layOut = source_->layOut](JobProgress& progress) {
        if (!progress.Stopped()) *made = layOut(kPreviewDpi);
      },
      PreviewProgressText,
      [this, made, number, page = source_->page](bool stopped) {
        // Laid out, or cancelled by the operator: either way this report is done with. A layout
        // stopped for a newer report leaves that one wanted.
        layingOut_ = false;
        // A layout of an older report is dropped, and previewWanted_ stays set for the newer one,
        // which JobEnded lays out next.
        if (number == sourceNumber_) {
          previewWanted_ = false;
          // A cancelled or empty layout leaves the viewer without pages.
          if (!stopped && *made) viewer_->SetReport(*made, page, kPreviewDpi);
        }
        JobEnded();
      });
  // When Start returns false, previewWanted_ stays set and the next JobEnded tries again.
  layingOut_ = started;
  if (started) JobStarted();
}

int ReportViewWindow::PageCount() const { return viewer_->PageCount(); }

bool ReportViewWindow::Busy() const { return job_->Running(); }

void ReportViewWindow::JobStarted() {
  // The actions are found by the object names the constructor gave them.
  for (const char* name : {"ReportPrint", "ReportPdf"})
    if (QAction* a = findChild<QAction*>(QLatin1String(name))) a->setEnabled(false);
}

void ReportViewWindow::JobEnded() {
  for (const char* name : {"ReportPrint", "ReportPdf"})
    if (QAction* a = findChild<QAction*>(QLatin1String(name))) a->setEnabled(true);
  // A report handed over while another job ran is laid out now.
  StartPreview();
}

Status ReportViewWindow::SavePdf(const QString& path) {
  if (!source_)
    return Status::Failure(QStringLiteral("인쇄할 자료가 없습니다.\r\n\r\nNothing to print."));
  // A progress object of its own: this write runs on the calling thread, outside job_.
  JobProgress progress;
  const Result<JobEnd> written = WritePdf(path, windowTitle(), *source_, progress);
  if (!written) return Status::Failure(written.error());
  return Status::Ok();
}

void ReportViewWindow::PrintWithDialog() {
  // One job at a time: a click while one runs does nothing.
  if (!source_ || job_->Running()) return;
  // Shared with the worker, which still uses it after this method returns.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(windowTitle());
  printer->setPageOrientation(QPageLayout::Landscape);
  if (printers_) {
    const QString start = ReportDialogPrinter(*printers_, QPrinterInfo::defaultPrinterName());
    // No queue is a file: nothing is printed until the operator picks a printer.
    printer->setPrinterName(start);
  }
  {
    QPrintDialog dialog(printer.get(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("인쇄 (Print)"));
    // The dialog's scope ends here, so it is closed before the job starts.
    if (dialog.exec() != QDialog::Accepted) return;
  }
  // Stays Stopped until the worker stores its outcome; only a failure is shown below.
  auto outcome = std::make_shared<Result<JobEnd>>(JobEnd::Stopped);
  const bool started = job_->Start(
      [printer, outcome, source = *source_](JobProgress& progress) {
        *outcome = PaintReport(*printer, source, progress, [&printer] { printer->abort(); });
      },
      PrintProgressText,
      [this, outcome](bool) {
        // The actions are enabled again before any error is shown.
        JobEnded();
        if (!*outcome) ShowCommonError(this, outcome->error());
      });
  if (started) JobStarted();
}

void ReportViewWindow::SavePdfWithDialog() {
  if (!source_ || job_->Running()) return;
  const SaveRequest request{QStringLiteral("PdfDialog"),
                            QStringLiteral("PDF로 저장 (Save as PDF)"),
                            QStringLiteral("PDF (*.pdf)"),
                            QStringLiteral("pdf"),
                            pdfName_,
                            PdfFileKind()};
  // The path is asked on the window's thread before the job starts; the request is kept for the
  // confirmation.
  const QString path = AskSavePath(this, request, *saveFolder_);
  if (path.isEmpty()) return;
  auto outcome = std::make_shared<Result<JobEnd>>(JobEnd::Stopped);
  // The worker gets copies of the path, the title and the source, so a report handed over
  // meanwhile does not change this file.
  const bool started = job_->Start(
      [path, outcome, title = windowTitle(), source = *source_](JobProgress& progress) {
        *outcome = WritePdf(path, title, source, progress);
      },
      PdfProgressText,
      [this, outcome, path, request](bool) {
        JobEnded();
        // A cancelled write is silent: no confirmation and no error.
        if (*outcome && outcome->value() == JobEnd::Stopped) return;
        // The outcome becomes ConfirmSave's result with no remark, so a PDF is confirmed and its
        // folder remembered like any other saved file.
        ConfirmSave(
            this, request, *saveFolder_, path,
            *outcome ? Result<QString>(QString()) : Result<QString>::Failure(outcome->error()));
      });
  if (started) JobStarted();
}

void ReportViewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Every showing starts fitted to the window.
  viewer_->FitInView();
  viewer_->setCursor(Qt::ArrowCursor);
  // The viewer was created after the bar and so lies above it; raising brings the bar back on top.
  bar_->raise();
}

void ReportViewWindow::PlaceBar() {
  bar_->adjustSize();
  // The bar sits 24 pixels from the right edge and 4 from the top, or at the left edge when the
  // window is narrower than the bar.
  bar_->move(std::max(0, width() - bar_->width() - 24), 4);
  bar_->raise();
}

void ReportViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  viewer_->setGeometry(0, 0, width(), height());
  PlaceBar();
}

}  // namespace kt
