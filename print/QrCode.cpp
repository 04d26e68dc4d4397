#include "print/QrCode.h"

#include <zint.h>
#include <QPainter>
#include <memory>

namespace kt {

namespace {
struct SymbolDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
constexpr int kEciUtf8 = 26;
constexpr int kEccLevelM = 2;  // 15 % of the symbol may be smudged or scratched
}  // namespace

bool IsPlainAscii(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  return true;
}

QrSymbol EncodeQr(const QString& text) {
  QrSymbol out;
  if (text.isEmpty()) {
    out.error = QStringLiteral("no data to encode");
    return out;
  }
  std::unique_ptr<zint_symbol, SymbolDeleter> sym(ZBarcode_Create());
  if (!sym) {
    out.error = QStringLiteral("out of memory");
    return out;
  }
  sym->symbology = BARCODE_QRCODE;
  sym->input_mode = UNICODE_MODE;
  sym->eci = kEciUtf8;
  sym->option_1 = kEccLevelM;
  sym->show_hrt = 0;
  sym->output_options = BARCODE_NO_QUIET_ZONES;
  sym->scale = 1.0f;
  const QByteArray utf8 = text.toUtf8();
  int rc = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                           static_cast<int>(utf8.size()));
  if (rc < ZINT_ERROR) rc = ZBarcode_Buffer_Vector(sym.get(), 0);
  if (rc >= ZINT_ERROR || !sym->vector || sym->width <= 0 || sym->vector->width <= 0) {
    out.error = QString::fromUtf8(sym->errtxt);
    if (out.error.isEmpty()) out.error = QStringLiteral("zint error %1").arg(rc);
    return out;
  }
  const double unit = static_cast<double>(sym->vector->width) / sym->width;
  out.modules = sym->width;
  for (const zint_vector_rect* r = sym->vector->rectangles; r; r = r->next)
    out.dark.emplace_back(r->x / unit, r->y / unit, r->width / unit, r->height / unit);
  return out;
}

void PaintQr(QPainter& painter, const QrSymbol& symbol, const QRectF& target) {
  if (!symbol.ok()) return;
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
