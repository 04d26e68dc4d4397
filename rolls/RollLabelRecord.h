#pragma once
// The nine texts a roll's label carries, and the one way they become the label record that the
// label window prints: the roll save fills it from the picked order, the reprint from the listed
// roll and the database, so a reprinted label says what the first one said.

#include <QString>

#include "base/ProgramRecords.h"
#include "terminal/BoardColumns.h"

namespace kt {

struct RollInsertValues;

struct RollLabelTexts {
  QString jobDate;    // PrtJobDate
  QString rollNo;     // PrtRollNo
  QString styleNo;    // PrtStyleNo
  QString custName;   // PrtCustName
  QString lotNo;      // PrtLotNo
  QString passCom;    // PrtPassCom
  QString wsName;     // PrtWsName
  QString gubunName;  // PrtGubunName
  QString netKg;      // PrtNetKg: the booked weight in the general single-precision format
  QString chimSu;     // PrtChimSu
  bool operator==(const RollLabelTexts&) const = default;
};

// Every text trimmed but the needle count, which the label carries as the order holds it.
LabelRecord RollLabelRecord(const RollLabelTexts& texts);

// What the roll save prints: the picked order's row of SS, the row it has just written and the
// needle count the order pick left in the label record.
RollLabelTexts SavedRollLabelTexts(const BoardRow& order, const RollInsertValues& row,
                                   const QString& chimSu);

// The booked weight as the roll save wrote it into WEIGHT and onto the label (12.4, 20, 20.1),
// from the stored value as the database returns it (12.4, 12.40, 20.1000003814697). False when the
// stored value is no number.
bool StoredNetKgText(const QString& stored, QString* text);

}  // namespace kt
