#include "rolls/RollRecords.h"

#include "app/ProgramRecords.h"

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
  LabelRecord& label = LabelPrint();
  label.PrtJobDate = order.trimmed(kColOrderDate);
  label.PrtRollNo = row.rollNo;
  label.PrtStyleNo = order.trimmed(kColStyleNo);
  label.PrtCustName = order.trimmed(kColCustSName);
  label.PrtLotNo = row.lotNo;
  label.PrtPassCom = row.passCom;
  label.PrtGubunName = order.trimmed(kColGubunName);
  RollKey().RollRealKg = row.realKg;
  label.PrtNetKg = row.netKg;
}

}  // namespace kt
