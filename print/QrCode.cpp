/*
 * Encodes text as a QR code through zint, as UTF-8 marked by its ECI with medium error correction.
 * It then paints the dark runs into a target rectangle, scaled separately on each axis.
 */
#include "print/QrCode.h"

#include <zint.h>
#include <QPainter>

#include "print/ZintSymbol.h"

namespace kt {

namespace {
constexpr int kEciUtf8 = 26;
constexpr int kEccLevelM = 2;  // 15 % of the symbol may be smudged or scratched
}  // namespace

bool IsPlainAscii(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  return true;
}

Result<QrSymbol> EncodeQr(const QString& text) {
  const Result<ZintModules> encoded = EncodeWithZint(text, {.symbology = BARCODE_QRCODE,
                                                            .inputMode = UNICODE_MODE,
                                                            .eci = kEciUtf8,
                                                            .option1 = kEccLevelM});
  if (!encoded) return Result<QrSymbol>::Failure(encoded.error());
  // The width zint reports is kept as the modules per side.
  return QrSymbol{encoded->width, encoded->dark};
}

void PaintQr(QPainter& painter, const QrSymbol& symbol, const QRectF& target) {
  // A default or empty symbol draws nothing.
  if (symbol.modules <= 0) return;
  // A square target gives equal scales; a non-square one stretches the modules.
  const double mx = target.width() / symbol.modules, my = target.height() / symbol.modules;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // Neighbouring runs must join without a hairline: antialiased edges would leave grey seams.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const QRectF& m : symbol.dark)
    painter.drawRect(QRectF(target.left() + m.x() * mx, target.top() + m.y() * my, m.width() * mx,
                            m.height() * my));
  painter.restore();
}

}  // namespace kt
