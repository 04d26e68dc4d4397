/*
 * Turns one order row of the board query into the texts, colours and flags of its slot. The three
 * numbers are read first, and the first that fails to parse ends the work with a failure naming
 * it, so a half-filled view never comes back.
 */
#include "orders/BoardSlot.h"

#include "base/NumberFormat.h"

namespace kt {

Result<double> ReadNumber(const BoardRow& row, int col, const char* what) {
  double value = 0;
  // Only a parse that succeeds returns the value; otherwise the failure quotes the cell's text as
  // it stands.
  if (ParseNumber(row.cell(col), &value)) return value;
  return Result<double>::Failure(
      QStringLiteral("%1 is not a number: \"%2\"").arg(QLatin1String(what), row.cell(col)));
}

// Longer captions get smaller type: a caption of 90 characters is above 86 but not 95, so 9; one
// of exactly 68 stays at 12.
int OrderButtonFontSize(int captionLength) {
  if (captionLength > 95) return 8;
  if (captionLength > 86) return 9;
  if (captionLength > 77) return 10;
  if (captionLength > 68) return 11;
  return 12;
}

Result<BoardSlotView> BoardSlotFor(const BoardRow& row, int rowCount) {
  const Result<double> title = ReadNumber(row, kColTitle, "Remaining quantity");
  if (!title) return Result<BoardSlotView>::Failure(title.error());
  const Result<double> targetRead = ReadNumber(row, kColOrderKg, "Target weight");
  if (!targetRead) return Result<BoardSlotView>::Failure(targetRead.error());
  const Result<double> madeRead = ReadNumber(row, kColWeight, "Made weight");
  if (!madeRead) return Result<BoardSlotView>::Failure(madeRead.error());
  const double target = targetRead.value();
  const double made = madeRead.value();

  BoardSlotView v;
  // Any Title value above 0 marks the order over-produced; 0 or less is normal.
  v.overProduced = title.value() > 0;
  v.orderBackColour = v.overProduced ? kOrderOver : kOrderNormal;

  // The size is chosen on the caption without the remaining-quantity text appended after it.
  const QString caption =
      row.cell(kColSName) + QStringLiteral("\r\n     LOT NO : ") + row.cell(kColLotNo);
  // The length counts the "\r\n     LOT NO : " separator as well as the name and lot.
  v.orderFontSize = OrderButtonFontSize(static_cast<int>(caption.size()));
  v.orderText = caption + QStringLiteral("   ") + row.cell(kColRemainText);

  v.workerName = row.trimmed(kColEmpKName);

  v.targetText = FormatFixed2(target);
  v.targetColour = target <= 0 ? kColourZeroWeight : kSystemButtonText;
  v.madeText = FormatFixed2(made);
  v.madeColour = made <= 0 ? kColourZeroWeight : kSystemButtonText;

  // Example: target 100.00 and made 80.50 give 19.50, positive, shown in the shortfall colour;
  // made 100.00 gives 0.00, not positive, so the fulfilled colour and a visible close button even
  // for a machine's only order.
  const double shortfall = target - made;
  v.shortfallText = FormatFixed2(shortfall);
  v.shortfallPositive = shortfall > 0;
  // The only order of a machine can be closed only once nothing is missing.
  v.closeVisible = rowCount != 1 || !v.shortfallPositive;
  if (v.shortfallPositive) {
    v.shortfallColour = kColourShortfall;
    v.closeBackColour = kOrderNormal;
  } else {
    v.shortfallColour = kColourFulfilled;
    v.closeBackColour = kOrderOver;
  }
  return v;
}

}  // namespace kt
