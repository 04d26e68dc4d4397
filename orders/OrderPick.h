#pragma once
// Picking an order from the board for the next roll: what the roll entry panel shows, the
// question asked for an unusual pick, the over-production refusal and the inspection room preset.

#include <QString>

#include "base/Result.h"

#include "orders/BoardSlot.h"
#include "terminal/BoardColumns.h"

namespace kt {

// The question for a fulfilled order or a shift that has ended: Yes/No, question icon.
inline const QString kPickQuestionTitle = QStringLiteral("Message");
// The refusal of an over-produced order: OK, warning icon.
inline const QString kOverProductionTitle = QStringLiteral("Warning");
inline const QString kOverProductionText =
    QStringLiteral("오버 생산되었습니다 !\n\nOverProduction !");

// Font size of LBLSNAME from the length of its final text.
int FabricNameFontSize(int length);

// Lot numbers longer than this shrink LBLLOT_NO to size 8 (a shorter one leaves the size as is).
inline constexpr int kLotShrinkLength = 22;
inline constexpr int kLotShrunkFontSize = 8;

struct OrderPickView {
  QString snameText;  // LBLSNAME: fabric name and remaining-quantity text
  int snameFontSize = 12;
  VbColor snamePanelColour = kColourPanelOtherCompany;  // SSPanel23
  QString makeDateText;                                 // LBLMAKEDATE
  QString workerText;          // LBLWORKER: name, CR LF, "(code)"; empty without a name
  QString rpmText;             // LBLRPM
  QString lotText;             // LBLLOT_NO
  bool shrinkLotFont = false;  // set LBLLOT_NO to size 8
  QString passComText;         // LBLPASS_COM
  QString rollCountText;       // LBLROLL_COUNT
  QString chimSu;              // PrtChimSu, the cell untrimmed
  double shortfall = 0;        // target - made
  QString questionText;        // the five-line question
};

// row: the picked order's row of SS; jobDate, jobDateShown and shift: the LBLDATE, LBLDATE1 and
// LBLDN captions. A target or made weight that is not a number is a failure: the pick stops there.
Result<OrderPickView> PrepareOrderPick(const BoardRow& row, const QString& jobDate,
                                       const QString& jobDateShown, const QString& shift);

// The question text, line by line (CR LF between lines): fabricName is LBLSNAME before the
// remaining-quantity text, worker the trimmed name.
QString OrderPickQuestion(const QString& jobDate, const QString& shift, const QString& fabricName,
                          const QString& worker, double shortfall);

// Ask first when nothing is missing any more or the screen shows a shift that has ended.
inline bool ShouldAskPickQuestion(double shortfall, bool shiftCurrent) {
  return shortfall <= 0 || !shiftCurrent;
}

// The inspection room (1..4) preset from the last three characters of the terminal's address:
// 161-162 → 1, 163-164 → 2, 165-166 → 3, anything else → 4.
int InspectionRoomFromIp(const QString& localIp);

}  // namespace kt
