#include "rolls/RollRecords.h"

#include "base/ProgramRecords.h"
#include "rolls/RollLabelRecord.h"

namespace kt {

void KeepRollBeingSaved(const BoardRow& order, const RollInsertValues& row) {
  LabelRecord& label = LabelPrint();
  RollKeyRecord& key = RollKey();
  label.PrtWsName = order.trimmed(kColWsName);
  key.RollMachCode = row.machCode;
  key.RollOrdSerl = row.ordSerl;
  key.RollDayGubun = row.dayGubun;
  key.RollJobDate = row.jobDate;
  label.PrtLotNo = row.lotNo;
  label.PrtPassCom = row.passCom;
  key.RollRealKg = row.realKg;
  label.PrtNetKg = row.netKg;
}

void KeepLabelOfSavedRoll(const BoardRow& order, const RollInsertValues& row) {
  // Filled the one way the reprint fills it too, so a reprinted label says what this one says;
  // the needle count stays as the order pick left it.
  LabelPrint() = RollLabelRecord(SavedRollLabelTexts(order, row, LabelPrint().PrtChimSu));
  RollKey().RollRealKg = row.realKg;
}

}  // namespace kt
