#include "print/Code128.h"

#include <zint.h>
#include <QPainter>
#include <memory>

namespace kt {

namespace {
struct SymbolDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
}  // namespace

Result<Code128Symbol> EncodeCode128(const QString& text) {
  using R = Result<Code128Symbol>;
  if (text.isEmpty()) return R::Failure(QStringLiteral("no data to encode"));
  std::unique_ptr<zint_symbol, SymbolDeleter> sym(ZBarcode_Create());
  if (!sym) return R::Failure(QStringLiteral("out of memory"));
  sym->symbology = BARCODE_CODE128;
  // Roll numbers start with the machine name, which may be Korean ("환편03-..."). Code 128 carries
  // bytes above 127 through its FNC4 extension, so such a number travels as its UTF-8 bytes and a
  // scanner with extended characters on hands back exactly the text; Latin text keeps zint's own
  // character handling.
  bool latin1 = true;
  for (QChar c : text) latin1 = latin1 && c.unicode() < 0x100;
  sym->input_mode = latin1 ? UNICODE_MODE : DATA_MODE;
  sym->show_hrt = 0;
  sym->output_options = BARCODE_NO_QUIET_ZONES;
  sym->scale = 1.0f;
  const QByteArray utf8 = text.toUtf8();
  int rc = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                           static_cast<int>(utf8.size()));
  if (rc < ZINT_ERROR) rc = ZBarcode_Buffer_Vector(sym.get(), 0);
  if (rc >= ZINT_ERROR || !sym->vector || sym->width <= 0 || sym->vector->width <= 0) {
    const QString reason = QString::fromUtf8(sym->errtxt);
    return R::Failure(reason.isEmpty() ? QStringLiteral("zint error %1").arg(rc) : reason);
  }
  // zint's vector units are its X-dimension times its own scale; bring them back to modules.
  const double unit = static_cast<double>(sym->vector->width) / sym->width;
  Code128Symbol out;
  out.modules = sym->width;
  for (const zint_vector_rect* r = sym->vector->rectangles; r; r = r->next)
    out.bars.push_back({r->x / unit, r->width / unit});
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
