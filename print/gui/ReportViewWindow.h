#pragma once
// FrmRptView: the print preview of a report. Its viewer CRViewer1 always covers the whole client
// area; a small bar floats over the viewer's corner to print (CUPS, or a PDF printer where the
// print dialog offers one), save a PDF file, zoom and close. Esc closes it too: a kiosk or a VNC
// screen has no title bar to close it with. Closing the window destroys it.
//
// The window shares its thread with the terminal (the scale, SAVE): laying out the preview,
// printing and writing the PDF run on a thread of their own, one at a time, with a progress line
// and a cancel button at the window's foot; the viewer paints only the pages in view.

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "base/Result.h"
#include "print/PagedReport.h"
#include "print/ReportPrinter.h"
#include "print/SaveFolder.h"

class QPrinter;
class QToolBar;

namespace kt {

class BackgroundJob;
class ReportPageView;

class ReportViewWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ReportViewWindow(QWidget* parent = nullptr);
  ~ReportViewWindow() override;

  // Hands the viewer a report and starts laying it out for the screen; `pdfName` is the file
  // name proposed when saving it as PDF.
  void ShowReport(const QString& title, ReportSource source, const QString& pdfName = {});
  // Where the PDF save dialog starts; shared with the window that shows the report.
  void SetSaveFolder(std::shared_ptr<SaveFolder> folder) { saveFolder_ = std::move(folder); }
  // The queues the print dialog chooses its start from; without them it starts where Qt does.
  void SetPrinters(const ReportPrinterSettings& printers) { printers_ = printers; }
  // Writes the report as a PDF file here and now; an existing file is replaced in one step, and
  // stays as it was when the PDF cannot be written.
  Status SavePdf(const QString& path);
  // Pages of the preview; 0 until it is laid out.
  int PageCount() const;
  // Whether a layout, a print or a PDF is under way.
  bool Busy() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void StartPreview();
  void PrintWithDialog();
  void SavePdfWithDialog();
  void PlaceBar();
  void JobStarted();
  void JobEnded();

  ReportPageView* viewer_;
  QToolBar* bar_;
  BackgroundJob* job_;
  std::optional<ReportSource> source_;
  int sourceNumber_ = 0;        // counts ShowReport calls: a layout of an older report is dropped
  bool previewWanted_ = false;  // the report handed over is not laid out yet
  bool layingOut_ = false;      // the job running is the preview's layout
  QString pdfName_;
  std::optional<ReportPrinterSettings> printers_;
  std::shared_ptr<SaveFolder> saveFolder_ = std::make_shared<SaveFolder>();
};

// The progress lines of the preview's jobs.
QString PreviewProgressText(int done, int total);
QString PrintProgressText(int done, int total);
QString PdfProgressText(int done, int total);

}  // namespace kt
