#include "print/gui/ReportViewWindow.h"

#include <QAction>
#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include "print/SavedFile.h"
#include "print/gui/OfficeSave.h"
#include "widgets/MessageBoxes.h"

namespace kt {

ReportViewWindow::ReportViewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      previewPrinter_(new QPrinter(QPrinter::HighResolution)),
      bar_(new QToolBar(this)) {
  setObjectName(QStringLiteral("FrmRptView"));
  setAttribute(Qt::WA_DeleteOnClose);
  previewPrinter_->setPageOrientation(QPageLayout::Landscape);
  viewer_ = new QPrintPreviewWidget(previewPrinter_.get(), this);
  viewer_->setObjectName(QStringLiteral("CRViewer1"));
  viewer_->setGeometry(4, 6, 735, 631);
  connect(viewer_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    if (paint_) (void)paint_(*printer);
  });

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
  bar_->addAction(QStringLiteral("확대 +"), viewer_, [this] { viewer_->zoomIn(); });
  bar_->addAction(QStringLiteral("축소 −"), viewer_, [this] { viewer_->zoomOut(); });
  bar_->addAction(QStringLiteral("쪽 맞춤"), viewer_, [this] { viewer_->fitInView(); });
  bar_->addAction(QStringLiteral("폭 맞춤"), viewer_, [this] { viewer_->fitToWidth(); });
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

ReportViewWindow::~ReportViewWindow() { delete viewer_; }

void ReportViewWindow::ShowReport(const QString& title, ReportPainter paint,
                                  const QString& pdfName) {
  setWindowTitle(title);
  paint_ = std::move(paint);
  pdfName_ = pdfName;
  viewer_->updatePreview();
}

int ReportViewWindow::PageCount() const { return viewer_->pageCount(); }

Status ReportViewWindow::PrintTo(QPagedPaintDevice& device) {
  if (!paint_)
    return Status::Failure(QStringLiteral("인쇄할 자료가 없습니다.\r\n\r\nNothing to print."));
  return paint_(device);
}

Status ReportViewWindow::SavePdf(const QString& path) {
  // Made in memory first, so a failure to write leaves the file that was there before.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setResolution(1200);  // as a high-resolution printer
    writer.setTitle(windowTitle());
    const Status painted = PrintTo(writer);
    if (!painted) return painted;
  }
  return WriteFileReplacing(path, pdf.data(), PdfFileKind());
}

void ReportViewWindow::PrintWithDialog() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("인쇄 (Print)"));
  if (dialog.exec() != QDialog::Accepted) return;
  const Status printed = PrintTo(printer);
  if (!printed) ShowCommonError(this, printed.error());
}

void ReportViewWindow::SavePdfWithDialog() {
  const SaveRequest request{QStringLiteral("PdfDialog"),
                            QStringLiteral("PDF로 저장 (Save as PDF)"),
                            QStringLiteral("PDF (*.pdf)"),
                            QStringLiteral("pdf"),
                            pdfName_,
                            PdfFileKind()};
  SaveWithDialog(this, request, *saveFolder_,
                 [this](const QString& path) { return WithoutRemark(SavePdf(path)); });
}

void ReportViewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  PrepareViewer();
}

void ReportViewWindow::PrepareViewer() {
  // Show the report and fit its page in; then a read-only preview: arrow pointer, one page at a
  // time, no facing pages, no free zoom until asked for.
  viewer_->updatePreview();
  viewer_->fitInView();
  viewer_->setCursor(Qt::ArrowCursor);
  viewer_->setViewMode(QPrintPreviewWidget::SinglePageView);
  bar_->raise();
}

void ReportViewWindow::PlaceBar() {
  bar_->adjustSize();
  bar_->move(std::max(0, width() - bar_->width() - 24), 4);
  bar_->raise();
}

void ReportViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  viewer_->setGeometry(0, 0, width(), height());
  PlaceBar();
}

}  // namespace kt
