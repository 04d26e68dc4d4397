#pragma once
// FrmRptView: the print preview of a report. Its viewer CRViewer1 always covers the whole client
// area; a small bar floats over the viewer's corner to print (CUPS, or a PDF printer where the
// print dialog offers one), save a PDF file, zoom and close. Esc closes it too: a kiosk or a VNC
// screen has no title bar to close it with. Closing the window destroys it.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "base/Result.h"
#include "print/SaveFolder.h"

class QPagedPaintDevice;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace kt {

class ReportViewWindow : public QWidget {
  Q_OBJECT
 public:
  // Paints every page of the report on a paged device (it sets the page layout itself).
  using ReportPainter = std::function<Status(QPagedPaintDevice&)>;

  explicit ReportViewWindow(QWidget* parent = nullptr);
  ~ReportViewWindow() override;

  // Hands the viewer a report; `pdfName` is the file name proposed when saving it as PDF.
  void ShowReport(const QString& title, ReportPainter paint, const QString& pdfName = {});
  // Where the PDF save dialog starts; shared with the window that shows the report.
  void SetSaveFolder(std::shared_ptr<SaveFolder> folder) { saveFolder_ = std::move(folder); }
  // Prints the report on a printer set up by the caller (a CUPS queue or a PDF file).
  Status PrintTo(QPagedPaintDevice& device);
  // Writes the report as a PDF file; an existing file is replaced in one step, and stays as it
  // was when the PDF cannot be written.
  Status SavePdf(const QString& path);
  int PageCount() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PrepareViewer();
  void PrintWithDialog();
  void SavePdfWithDialog();
  void PlaceBar();

  QPrintPreviewWidget* viewer_;
  std::unique_ptr<QPrinter> previewPrinter_;  // outlives the viewer that paints on it
  QToolBar* bar_;
  ReportPainter paint_;
  QString pdfName_;
  std::shared_ptr<SaveFolder> saveFolder_ = std::make_shared<SaveFolder>();
};

}  // namespace kt
