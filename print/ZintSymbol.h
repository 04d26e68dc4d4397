#pragma once
// The one encoding step of the label's symbols: zint encodes a text and hands back its dark
// rectangles in module units, so Code 128 and the QR code are drawn at any resolution without
// rounding. Each symbology sets only what is its own (symbology, input mode, ECI, error level).

#include <QRectF>
#include <QString>
#include <vector>

#include "base/Result.h"

namespace kt {

struct ZintSettings {
  int symbology = 0;  // zint's BARCODE_...
  int inputMode = 0;  // zint's UNICODE_MODE or DATA_MODE
  int eci = 0;        // 0: none
  int option1 = -1;   // zint's option_1 (the QR code's error level); -1: zint's default
};

struct ZintModules {
  int width = 0;             // modules across, without quiet zones
  std::vector<QRectF> dark;  // from the symbol's top-left corner, in modules
};

// A text zint cannot encode (or an empty one) is a failure with zint's reason.
Result<ZintModules> EncodeWithZint(const QString& text, const ZintSettings& settings);

}  // namespace kt
