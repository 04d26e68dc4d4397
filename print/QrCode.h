#pragma once
// The roll number as a QR code, for readers that cannot take Code 128's extended characters:
// UTF-8 with its ECI designator, so a phone, zbar or a handheld scanner returns the exact text,
// Korean machine names included. Kept as dark modules in module units, drawn at any resolution.

#include <QRectF>
#include <QString>
#include <vector>

#include "base/Result.h"

class QPainter;

namespace kt {

struct QrSymbol {
  int modules = 0;           // modules per side, without the quiet zone
  std::vector<QRectF> dark;  // dark runs, in modules from the symbol's top-left corner
};

// A text zint cannot encode is a failure with zint's reason.
Result<QrSymbol> EncodeQr(const QString& text);

// Draws the modules across the square `target` (the symbol alone; quiet zones are the caller's).
void PaintQr(QPainter& painter, const QrSymbol& symbol, const QRectF& target);

// True when every character is printable ASCII: such a roll number reads back from Code 128 on
// any scanner; anything else only through the QR code.
bool IsPlainAscii(const QString& text);

}  // namespace kt
