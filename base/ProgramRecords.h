#pragma once
// The texts printed on a roll label: what the roll save and the reprint hand to the label
// window.

#include <QString>

namespace kt {

struct LabelRecord {
  QString PrtJobDate;
  QString PrtRollNo;
  QString PrtStyleNo;
  QString PrtCustName;
  QString PrtLotNo;
  QString PrtPassCom;
  QString PrtWsName;
  QString PrtGubunName;
  QString PrtNetKg;
  QString PrtChimSu = QStringLiteral("0");
};

}  // namespace kt
