/*
 * Turns the set texts into a laid-out roll label, sends it to a PDF file or a printer, and
 * previews it. PrepareLabel copies the fields into a RollLabel. PrintLabel prepares one if none
 * exists, picks PDF when pdfDir is set and a printer otherwise, and logs the outcome under the
 * roll number. Each failure path goes through Fail, which stores a code and a text for LastError
 * and LastErrorText.
 */
#include "print/gui/BarcodePrinter.h"

#include "base/OperationsLog.h"
#include "print/LabelPdf.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kt {

BarcodePrinter::BarcodePrinter(QWidget* parent) : QWidget(parent) {
  // paintEvent fills its whole rect itself, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BarcodePrinter::PrepareLabel() {
  // Replaces any earlier label; setters called after this change only fields_.
  prepared_.emplace(fields_);
  update();
}

bool BarcodePrinter::Fail(int code, const QString& text) {
  lastError_ = code;
  lastErrorText_ = text;
  return false;
}

bool BarcodePrinter::PrintLabel() {
  // Cleared first so the error and PDF path describe this attempt only.
  lastError_ = 0;
  lastErrorText_.clear();
  lastPdfPath_.clear();
  if (!prepared_) PrepareLabel();
  const bool printed =
      output_.pdfDir.isEmpty() ? PrintToPrinter(*prepared_) : PrintToPdf(*prepared_);
  // The log names the printer when printing and the written file's path for a PDF.
  if (printed)
    LogLabelPrinted(prepared_->fields().RollNo,
                    output_.pdfDir.isEmpty() ? PrinterShown() : lastPdfPath_);
  else
    LogLabelPrintFailed(prepared_->fields().RollNo, lastErrorText_);
  return printed;
}

QString BarcodePrinter::PrinterShown() const {
  // Follows the same rule as PrintToPrinter: an empty name means the default printer.
  return output_.printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : output_.printerName;
}

bool BarcodePrinter::PrintToPdf(const RollLabel& label) {
  const Result<QString> written = WriteLabelPdf(label, output_.pdfDir);
  if (!written) return Fail(kPrinterError, written.error());
  lastPdfPath_ = written.value();
  return true;
}

bool BarcodePrinter::PrintToPrinter(const RollLabel& label) {
  const QPrinterInfo info = output_.printerName.isEmpty()
                                ? QPrinterInfo::defaultPrinter()
                                : QPrinterInfo::printerInfo(output_.printerName);
  // Null when no default printer exists or the named one is unknown, giving 484 rather than 482.
  if (info.isNull())
    return Fail(kPrinterInfoUnavailable,
                output_.printerName.isEmpty()
                    ? QStringLiteral("no default printer")
                    : QStringLiteral("printer %1 not found").arg(output_.printerName));

  QPrinter printer(info, QPrinter::HighResolution);
  // Full page with zero margins keeps the painter's origin at the corner of the 100 x 60 mm page.
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(QSizeF(RollLabel::kWidthMm, RollLabel::kHeightMm),
                                QPageSize::Millimeter, QStringLiteral("Roll label")));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer.setDocName(QStringLiteral("Roll ") + label.fields().RollNo);
  if (!printer.isValid()) return Fail(kPrinterError, QStringLiteral("printer not usable"));
  QPainter painter;
  if (!painter.begin(&printer))
    return Fail(kPrinterError, QStringLiteral("printer refused the job"));
  // The target is the page in device pixels, so the label's millimetres scale to the printer's
  // resolution.
  label.paint(painter, QRectF(0, 0, printer.width(), printer.height()));
  if (!painter.end() || printer.printerState() == QPrinter::Error)
    return Fail(kPrinterError, QStringLiteral("printing failed"));
  return true;
}

QRect BarcodePrinter::PreviewRect() const {
  // Example: a 410 x 257 control gives scale min(4.1, 4.28) = 4.1, a 410 x 246 label, centred 5
  // pixels down.
  const double scale = std::min(width() / RollLabel::kWidthMm, height() / RollLabel::kHeightMm);
  const QSize size(static_cast<int>(RollLabel::kWidthMm * scale),
                   static_cast<int>(RollLabel::kHeightMm * scale));
  return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void BarcodePrinter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (prepared_) prepared_->paint(painter, QRectF(PreviewRect()));
}

}  // namespace kt
