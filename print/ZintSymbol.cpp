/*
 * Encodes a text with zint and turns the vector output into dark rectangles measured in modules. A
 * symbol is made, set from `settings`, encoded from the text's UTF-8 bytes and laid out as
 * vectors; its rectangles are then divided by the size of one module. The deleter frees the symbol
 * on every return.
 */
#include "print/ZintSymbol.h"

#include <zint.h>

#include <memory>

namespace kt {

namespace {
struct SymbolDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
}  // namespace

Result<ZintModules> EncodeWithZint(const QString& text, const ZintSettings& settings) {
  using R = Result<ZintModules>;
  if (text.isEmpty()) return R::Failure(QStringLiteral("no data to encode"));
  std::unique_ptr<zint_symbol, SymbolDeleter> sym(ZBarcode_Create());
  if (!sym) return R::Failure(QStringLiteral("out of memory"));
  sym->symbology = settings.symbology;
  sym->input_mode = settings.inputMode;
  sym->eci = settings.eci;
  // A negative option1 leaves zint's own option_1 as created.
  if (settings.option1 >= 0) sym->option_1 = settings.option1;
  sym->show_hrt = 0;
  sym->output_options = BARCODE_NO_QUIET_ZONES;
  sym->scale = 1.0f;
  const QByteArray utf8 = text.toUtf8();
  int rc = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                           static_cast<int>(utf8.size()));
  // Warnings rank below ZINT_ERROR, so a symbol encoded with a warning is still laid out.
  if (rc < ZINT_ERROR) rc = ZBarcode_Buffer_Vector(sym.get(), 0);
  if (rc >= ZINT_ERROR || !sym->vector || sym->width <= 0 || sym->vector->width <= 0) {
    const QString reason = QString::fromUtf8(sym->errtxt);
    return R::Failure(reason.isEmpty() ? QStringLiteral("zint error %1").arg(rc) : reason);
  }
  // zint's vector units are its X-dimension times its own scale; bring them back to modules.
  const double unit = static_cast<double>(sym->vector->width) / sym->width;
  ZintModules out;
  out.width = sym->width;
  // Example: vector width 42 over 21 modules gives a unit of 2, so a rectangle at x = 4 starts at
  // module 2.
  for (const zint_vector_rect* r = sym->vector->rectangles; r; r = r->next)
    out.dark.emplace_back(r->x / unit, r->y / unit, r->width / unit, r->height / unit);
  return out;
}

}  // namespace kt
