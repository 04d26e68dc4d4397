#pragma once
// The barcode label printer component of the label window: nine write-only texts, PrepareLabel
// to lay the label out, PrintLabel to hand it to the printer (or to a PDF file). It shows a
// preview of the prepared label. Failures come back as codes, never as exceptions: 482 when the
// printer (or the PDF folder) refuses the label, 484 when there is no printer to ask.

#include "print/LabelFields.h"
#include "print/LabelOutput.h"
#include "print/RollLabel.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace kt {

class BarcodePrinter : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPrinterError = 482;
  static constexpr int kPrinterInfoUnavailable = 484;

  explicit BarcodePrinter(QWidget* parent = nullptr);

  void SetOutput(const LabelOutput& output) { output_ = output; }

  void JobDate(const QString& v) { fields_.JobDate = v; }
  void RollNo(const QString& v) { fields_.RollNo = v; }
  void StyleNo(const QString& v) { fields_.StyleNo = v; }
  void CustName(const QString& v) { fields_.CustName = v; }
  void LotNo(const QString& v) { fields_.LotNo = v; }
  void WsName(const QString& v) { fields_.WsName = v; }
  void GubunName(const QString& v) { fields_.GubunName = v; }
  void NetKg(const QString& v) { fields_.NetKg = v; }
  void ChimSu(const QString& v) { fields_.ChimSu = v; }

  // Fixes the texts set so far into a laid-out label; later setters do not change it.
  void PrepareLabel();
  // Sends the prepared label (preparing it first if needed). False with LastError() set on
  // failure; the label is then lost, not queued.
  bool PrintLabel();

  int LastError() const { return lastError_; }
  // The last failure's own words (the file's error, the printer's name); empty after a print.
  const QString& LastErrorText() const { return lastErrorText_; }
  // Labels go to PDF files in this folder; empty: to a printer.
  const QString& PdfDir() const { return output_.pdfDir; }
  QString LastPdfPath() const { return lastPdfPath_; }
  const std::optional<RollLabel>& PreparedLabel() const { return prepared_; }
  // Where the preview draws the label: the whole label, as large as the control allows with its
  // proportions kept, centred.
  QRect PreviewRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool Fail(int code, const QString& text);
  bool PrintToPdf(const RollLabel& label);
  bool PrintToPrinter(const RollLabel& label);
  // The printer a label went to, for the operations log.
  QString PrinterShown() const;

  LabelOutput output_;
  LabelFields fields_;
  std::optional<RollLabel> prepared_;
  int lastError_ = 0;
  QString lastErrorText_;
  QString lastPdfPath_;
};

}  // namespace kt
