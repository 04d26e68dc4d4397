#include "orders/BoardSlot.h"

#include "app/NumberFormat.h"

namespace kt {

bool ReadNumber(const BoardRow& row, int col, const char* what, double* value, QString* error) {
  if (ParseNumber(row.cell(col), value)) return true;
  *error = QStringLiteral("%1 is not a number: \"%2\"").arg(QLatin1String(what), row.cell(col));
  return false;
}

int OrderButtonFontSize(int captionLength) {
  if (captionLength > 95) return 8;
  if (captionLength > 86) return 9;
  if (captionLength > 77) return 10;
  if (captionLength > 68) return 11;
  return 12;
}

BoardSlotView BoardSlotFor(const BoardRow& row, int rowCount) {
  BoardSlotView v;
  double title = 0, target = 0, made = 0;
  if (!ReadNumber(row, kColTitle, "Remaining quantity", &title, &v.error) ||
      !ReadNumber(row, kColOrderKg, "Target weight", &target, &v.error) ||
      !ReadNumber(row, kColWeight, "Made weight", &made, &v.error))
    return v;

  v.overProduced = title > 0;
  v.orderBackColour = v.overProduced ? kColourOverProduced : kColourOrderNormal;

  // The size is chosen on the caption without the remaining-quantity text appended after it.
  const QString caption =
      row.cell(kColSName) + QStringLiteral("\r\n     LOT NO : ") + row.cell(kColLotNo);
  v.orderFontSize = OrderButtonFontSize(static_cast<int>(caption.size()));
  v.orderText = caption + QStringLiteral("   ") + row.cell(kColRemainText);

  v.workerName = row.trimmed(kColEmpKName);

  v.targetText = FormatFixed2(target);
  v.targetColour = target <= 0 ? kColourZeroWeight : kColourSystemButtonText;
  v.madeText = FormatFixed2(made);
  v.madeColour = made <= 0 ? kColourZeroWeight : kColourSystemButtonText;

  const double shortfall = target - made;
  v.shortfallText = FormatFixed2(shortfall);
  v.shortfallPositive = shortfall > 0;
  // The only order of a machine can be closed only once nothing is missing.
  v.closeVisible = rowCount != 1 || !v.shortfallPositive;
  if (v.shortfallPositive) {
    v.shortfallColour = kColourShortfall;
    v.closeBackColour = kColourOrderNormal;
  } else {
    v.shortfallColour = kColourFulfilled;
    v.closeBackColour = kColourOverProduced;
  }
  return v;
}

}  // namespace kt
