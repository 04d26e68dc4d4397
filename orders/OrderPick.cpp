/*
 * Turns a picked board row into what the roll entry panel shows. PrepareOrderPick reads both
 * weights first and stops on a bad one. It then fills the labels, sizes the fabric name with
 * FabricNameFontSize and builds the question with OrderPickQuestion. Whether that question is
 * asked is left to ShouldAskPickQuestion, applied to the returned shortfall.
 */
#include "orders/OrderPick.h"

#include "base/NumberFormat.h"
#include "database/SqlBuilder.h"

namespace kt {

namespace {

// Empty reads as 0; anything else must be a number.
Result<double> ReadWeight(const BoardRow& row, int col, const char* what) {
  // An empty weight cell counts as zero instead of failing to parse.
  if (row.trimmed(col).isEmpty()) return 0.0;
  return ReadNumber(row, col, what);
}

}  // namespace

int FabricNameFontSize(int length) {
  // The thresholds run from longest to shortest, so a length of 60 gives 11 and a length of 100
  // gives 8.
  if (length > 95) return 8;
  if (length > 86) return 9;
  if (length > 72) return 10;
  if (length > 58) return 11;
  return 12;
}

QString OrderPickQuestion(const QString& jobDate, const QString& shift, const QString& fabricName,
                          const QString& worker, double shortfall) {
  return QStringLiteral("선택하신 작지정보는 ") + kCrLf + QStringLiteral("작지정보 : ") +
         jobDate.trimmed() + QStringLiteral(" ") + shift.trimmed() + kCrLf +
         QStringLiteral("원단명 : ") + fabricName.trimmed() + kCrLf + QStringLiteral("작업자 : ") +
         worker + QStringLiteral(" 입니다. ") + kCrLf + QStringLiteral("미달량 : ") +
         FormatGeneral(shortfall) + kCrLf + QStringLiteral("이작지정보로 작업하시겠습니까?");
}

Result<OrderPickView> PrepareOrderPick(const BoardRow& row, const QString& jobDate,
                                       const QString& jobDateShown, const QString& shift) {
  const Result<double> target = ReadWeight(row, kColOrderKg, "Target weight");
  if (!target) return Result<OrderPickView>::Failure(target.error());
  const Result<double> made = ReadWeight(row, kColWeight, "Made weight");
  if (!made) return Result<OrderPickView>::Failure(made.error());

  OrderPickView v;
  const QString fabric = row.trimmed(kColSName);
  v.snamePanelColour = row.trimmed(kColComCode) == QLatin1String("0002") ? kColourPanelCompany0002
                                                                         : kColourPanelOtherCompany;
  const QString remaining = row.trimmed(kColRemainText);
  v.makeDateText = jobDateShown.trimmed() + QStringLiteral(" ") + shift.trimmed();

  const QString worker = row.trimmed(kColEmpKName);
  v.workerText = worker.isEmpty() ? QString()
                                  : worker + kCrLf + QStringLiteral("(") + row.trimmed(kColWorkId) +
                                        QStringLiteral(")");

  // A long name takes the remaining quantity on the same line, a short one on a second line.
  v.snameText = fabric.size() > 50 ? fabric + remaining : fabric + kCrLf + remaining;
  // Sized from the final text, with the remaining quantity and any CR LF included, not from the
  // fabric name alone.
  v.snameFontSize = FabricNameFontSize(static_cast<int>(v.snameText.size()));

  v.rpmText = row.trimmed(kColRpm);
  v.lotText = row.trimmed(kColLotNo);
  v.shrinkLotFont = v.lotText.size() > kLotShrinkLength;
  v.passComText = row.trimmed(kColPassCom);
  v.rollCountText = row.trimmed(kColUnitCount);

  // Negative when more was made than ordered: target 500 and made 520 give -20, which
  // ShouldAskPickQuestion treats like a fulfilled order.
  v.shortfall = target.value() - made.value();
  v.questionText = OrderPickQuestion(jobDate, shift, fabric, worker, v.shortfall);
  v.chimSu = row.cell(kColChimSu);
  return v;
}

int InspectionRoomFromIp(const QString& localIp) {
  double tail = 0;
  if (!ParseNumber(localIp.right(3), &tail)) return 4;
  if (tail == 161 || tail == 162) return 1;
  if (tail == 163 || tail == 164) return 2;
  if (tail == 165 || tail == 166) return 3;
  return 4;
}

}  // namespace kt
