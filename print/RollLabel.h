#pragma once
// One roll label laid out for a 100 x 60 mm label stock: the roll number large at the top with
// its Code 128 barcode under it, then a ruled table of the order's texts and the net weight.
// The layout works in millimetres and is drawn at whatever resolution the painter's device has
// (PDF, label printer, the preview on the label window).

#include "print/Code128.h"
#include "print/LabelFields.h"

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
  // The roll number's symbol, or why the roll number has none.
  const Result<Code128Symbol>& barcode() const { return barcode_; }

  // Draws the whole label into `target` (device units); the label keeps its proportions and
  // sits at the top-left corner of `target`.
  void paint(QPainter& painter, const QRectF& target) const;

 private:
  LabelFields fields_;
  Result<Code128Symbol> barcode_;
};

// The family used for every text on the label: a Korean font when one is installed, otherwise
// the system's sans-serif (Korean text then depends on its fallback fonts).
QString LabelFontFamily();

}  // namespace kt
