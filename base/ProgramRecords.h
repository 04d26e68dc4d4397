#pragma once
// The program-wide records shared by the terminal window and the label window: the key of the
// roll being written, modified or deleted, and the texts printed on the roll label. They start
// empty at every start of the program; nothing is kept between runs.

#include <QString>

namespace kt {

struct RollKeyRecord {
  QString RollJobDate;  // "YYYY/MM/DD"
  QString RollMachCode;
  QString RollOrdSerl;
  QString RollDayGubun;  // "D" or "N"
  QString RollRealKg;    // the scale weight as written to the roll
};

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
  QString PrtChimSu = QStringLiteral("0");  // "0" until an order is picked
};

RollKeyRecord& RollKey();
LabelRecord& LabelPrint();

}  // namespace kt
