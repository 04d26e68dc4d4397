#pragma once
// One roll label laid out for a 100 x 60 mm label stock: the roll number large at the top, under
// it its Code 128 barcode and its QR code side by side, then a ruled table of the order's texts and
// the net weight. A roll number that is not plain ASCII (a Korean machine name) gets the QR code
// alone: in Code 128 it could only travel through extended characters, which standard readers
// and keyboard-mode scanners turn into other text.
// The layout works in millimetres and is drawn at whatever resolution the painter's device has
// (PDF, label printer, the preview on the label window).

#include "print/Code128.h"
#include "print/LabelFields.h"
#include "print/QrCode.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace kt {

class RollLabel {
 public:
  static constexpr double kWidthMm = 100.0;
  static constexpr double kHeightMm = 60.0;

  explicit RollLabel(const LabelFields& fields);

  const LabelFields& fields() const { return fields_; }
  // The roll number's Code 128 symbol, or why it has none (not plain ASCII: the QR code carries
  // such a roll number alone).
  const Result<Code128Symbol>& barcode() const { return barcode_; }
  const Result<QrSymbol>& qr() const { return qr_; }

  // Draws the whole label into `target` (device units); the label keeps its proportions and
  // sits at the top-left corner of `target`.
  void paint(QPainter& painter, const QRectF& target) const;

 private:
  LabelFields fields_;
  Result<Code128Symbol> barcode_;
  Result<QrSymbol> qr_;
};

// The family used for every text on the label: a Korean font when one is installed, otherwise
// the system's sans-serif (Korean text then depends on its fallback fonts).
QString LabelFontFamily();

}  // namespace kt
