#pragma once
// The row a new roll writes into MK_DAYMAKE.

#include <QString>
#include <array>

#include "database/SqlBuilder.h"
#include "terminal/BoardColumns.h"

namespace kt {

struct RollInsertValues {
  QString jobDate;    // RollJobDate
  QString machCode;   // RollMachCode
  QString ordSerl;    // RollOrdSerl, a number
  QString dayGubun;   // RollDayGubun
  QString rollNo;     // LBLROLL_NO
  QString lotNo;      // PrtLotNo
  QString rpm;        // LBLRPM, a number
  QString rollCount;  // LBLROLL_COUNT, a number
  QString netKg;      // PrtNetKg, a number
  QString realKg;     // RollRealKg, a number
  QString iptCode;    // "01".."04"
  QString workId;     // worker code, written as MANAGER and INS_SCODE
  QString passCom;    // LBLPASS_COM
  // Not stored: the machine's name the roll number must start with. Empty where the number was
  // checked before (a roll sent from the outage journal), so the save does not check it again.
  QString machName;
  // INS_DATE as "yyyy-MM-dd HH:mm:ss" on the server's clock: when a roll kept through an outage
  // was weighed. Empty for a live save, which takes the server's GETDATE().
  QString insDate;
};

// The inspection room code of the first set option button OPTIPT(1..4) in index order; none set
// gives "04".
QString IptCodeFor(const std::array<bool, 4>& optIpt);

// Every value is trimmed; quoted ones have apostrophes doubled and the ones without apostrophes
// must be numbers, otherwise the statement is invalid and is not sent (an empty roll count too).
SqlStatement RollInsertStatement(const RollInsertValues& v);

// The captions of the roll entry panel that go into the row.
struct RollEntryCaptions {
  QString rollNo;                // LBLROLL_NO
  QString lotNo;                 // LBLLOT_NO
  QString rpm;                   // LBLRPM
  QString rollCount;             // LBLROLL_COUNT
  QString passCom;               // LBLPASS_COM
  std::array<bool, 4> optIpt{};  // OPTIPT(1..4)
};

// The row of a new roll from the picked order's row of SS, the entry captions and the scale
// weight: texts trimmed, REAL_KG and WEIGHT in the general single-precision format, WEIGHT booked
// for the order's trimmed company code.
RollInsertValues RollInsertValuesFor(const BoardRow& order, const RollEntryCaptions& entry,
                                     float weight);

}  // namespace kt
