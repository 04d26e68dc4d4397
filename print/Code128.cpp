#include "print/Code128.h"

#include <zint.h>
#include <QPainter>

#include "print/ZintSymbol.h"

namespace kt {

Result<Code128Symbol> EncodeCode128(const QString& text) {
  // Roll numbers start with the machine name, which may be Korean ("환편03-..."). Code 128 carries
  // bytes above 127 through its FNC4 extension, so such a number travels as its UTF-8 bytes and a
  // scanner with extended characters on hands back exactly the text; Latin text keeps zint's own
  // character handling.
  bool latin1 = true;
  for (QChar c : text) latin1 = latin1 && c.unicode() < 0x100;
  const Result<ZintModules> encoded = EncodeWithZint(
      text, {.symbology = BARCODE_CODE128, .inputMode = latin1 ? UNICODE_MODE : DATA_MODE});
  if (!encoded) return Result<Code128Symbol>::Failure(encoded.error());
  Code128Symbol out;
  out.modules = encoded->width;
  for (const QRectF& r : encoded->dark) out.bars.push_back({r.x(), r.width()});
  return out;
}

void PaintCode128(QPainter& painter, const Code128Symbol& symbol, const QRectF& target) {
  if (symbol.modules <= 0) return;
  const double module = target.width() / symbol.modules;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const Code128Bar& bar : symbol.bars)
    painter.drawRect(
        QRectF(target.left() + bar.x * module, target.top(), bar.width * module, target.height()));
  painter.restore();
}

}  // namespace kt
