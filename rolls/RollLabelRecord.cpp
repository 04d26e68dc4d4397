#include "rolls/RollLabelRecord.h"

#include "base/NumberFormat.h"
#include "rolls/RollInsertStatement.h"

namespace kt {

LabelRecord RollLabelRecord(const RollLabelTexts& t) {
  LabelRecord r;
  r.PrtJobDate = t.jobDate.trimmed();
  r.PrtRollNo = t.rollNo.trimmed();
  r.PrtStyleNo = t.styleNo.trimmed();
  r.PrtCustName = t.custName.trimmed();
  r.PrtLotNo = t.lotNo.trimmed();
  r.PrtPassCom = t.passCom.trimmed();
  r.PrtWsName = t.wsName.trimmed();
  r.PrtGubunName = t.gubunName.trimmed();
  r.PrtNetKg = t.netKg.trimmed();
  r.PrtChimSu = t.chimSu;
  return r;
}

RollLabelTexts SavedRollLabelTexts(const BoardRow& order, const RollInsertValues& row,
                                   const QString& chimSu) {
  RollLabelTexts t;
  t.jobDate = order.trimmed(kColOrderDate);
  t.rollNo = row.rollNo;
  t.styleNo = order.trimmed(kColStyleNo);
  t.custName = order.trimmed(kColCustSName);
  t.lotNo = row.lotNo;
  t.passCom = row.passCom;
  t.wsName = order.trimmed(kColWsName);
  t.gubunName = order.trimmed(kColGubunName);
  t.netKg = row.netKg;
  t.chimSu = chimSu;
  return t;
}

bool StoredNetKgText(const QString& stored, QString* text) {
  double value = 0;
  if (!ParseNumber(stored, &value)) return false;
  // The save wrote a single-precision value's shortest text; a float column or a wider decimal
  // hands back the same float, which prints the same text again.
  *text = FormatGeneralSingle(static_cast<float>(value));
  return true;
}

}  // namespace kt
