#pragma once
// Code 128 symbols encoded by zint and kept as bar positions in module units, so they can be
// drawn at any resolution without rounding: sharp in a PDF and on a 203 dpi label printer alike.

#include <QRectF>
#include <QString>
#include <vector>

#include "base/Result.h"

class QPainter;

namespace kt {

struct Code128Bar {
  double x = 0;      // left edge, in modules from the start of the symbol
  double width = 0;  // in modules
};

struct Code128Symbol {
  int modules = 0;
  std::vector<Code128Bar> bars;
};

// A text zint cannot encode is a failure with zint's reason.
Result<Code128Symbol> EncodeCode128(const QString& text);

// Draws the bars across `target`, full height, in the painter's current brush-free black.
// The quiet zones are the caller's business: `target` holds the symbol alone.
void PaintCode128(QPainter& painter, const Code128Symbol& symbol, const QRectF& target);

}  // namespace kt
