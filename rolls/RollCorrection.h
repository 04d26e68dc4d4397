#pragma once
// Correcting or deleting a saved roll opened from the shift's roll history. The roll is found by
// its key as listed (roll number, job date, machine, shift, order serial); a correction also
// writes the inspection room, lot, pass company and worker into the roll's work order.

#include <QString>
#include <array>

#include "base/Result.h"
#include "database/SqlBuilder.h"
#include "terminal/HistoryColumns.h"

namespace kt {

class DbRecordset;

// The key of a listed roll; the lot is the one the history listed, whatever lot the operator has
// chosen since.
struct ListedRollKey {
  QString rollNum;   // column 1
  QString jobDate;   // column 20 (RollJobDate)
  QString machCode;  // column 8 (RollMachCode)
  QString dayGubun;  // column 2 (RollDayGubun)
  QString ordSerl;   // column 18 (RollOrdSerl), a number
  QString lotNo;     // the lot as listed
};

struct RollCorrection {
  ListedRollKey roll;
  // New values: from the entry panel, the worker from the history row.
  QString iptCode;     // "01".."04"
  QString lotNo;       // LBLLOT_NO
  QString passCom;     // LBLPASS_COM
  QString rollCount;   // LBLROLL_COUNT, a number
  QString workerCode;  // column 16
  // The work order the roll belongs to.
  QString comCode;    // column 11
  QString poNo;       // column 26
  QString nameNo;     // column 14, a number
  QString wsSerl;     // column 27, a number
  QString smpNo;      // column 28
  QString bodyGubun;  // column 29
};

// The captions of the entry panel that a correction writes.
struct RollPanelCaptions {
  QString lotNo;                 // LBLLOT_NO
  QString passCom;               // LBLPASS_COM
  QString rollCount;             // LBLROLL_COUNT
  std::array<bool, 4> optIpt{};  // OPTIPT(1..4)
};

// What the roll's row said when it was opened from the list, before any choice on the panel.
struct ListedRollValues {
  QString lotNo;       // column 21
  QString passCom;     // column 30
  QString workerCode;  // column 16
  QString rollCount;   // column 23
};

// Whether a correction changed the lot, pass company, worker or roll count (counts compared as
// numbers), after which the label stuck on the roll no longer tells the roll as stored.
bool CorrectionChangesLabelledValues(const ListedRollValues& listed, const RollCorrection& c);

// Every value trimmed. `listedLot` is the roll's lot when the history was loaded.
ListedRollKey ListedRollKeyOf(const HistoryRow& row, const QString& listedLot);
RollCorrection RollCorrectionFor(const HistoryRow& row, const QString& listedLot,
                                 const RollPanelCaptions& panel);

// How a statement's WHERE clause compares the order serial: the correction writes it between
// apostrophes (the plant's server compares it with the number column all the same), the delete
// and the reprint as a number.
enum class OrderSerialAs { Quoted, Number };
// Appends " WHERE ROLL_NUM = '…' AND JOB_DATE = '…' AND MACH_CODE = '…' AND DAY_GUBUN = '…' AND
// ORD_SERL = …", each column behind `alias` ("A." or none); the caller adds what follows.
SqlBuilder& WhereListedRoll(SqlBuilder& b, const ListedRollKey& k, const QString& alias,
                            OrderSerialAs serial);

// Quoted values have apostrophes doubled; the roll count, the worksheet serial, the name number
// and (in the delete) the order serial must be numbers, else the statement is refused unsent.
SqlStatement RollUpdateStatement(const RollCorrection& c);
SqlStatement OrderUpdateStatement(const RollCorrection& c);
SqlStatement RollDeleteStatement(const ListedRollKey& k);

// Both updates in one transaction. Fails and changes nothing when a statement is refused or the
// roll is no longer stored under its listed key (another terminal deleted or renamed it); an
// order update that meets no order row is no failure.
Status ModifyRoll(DbRecordset& rs, const RollCorrection& c);
// Deletes exactly the listed roll in a transaction; fails and changes nothing when it is gone.
Status DeleteRoll(DbRecordset& rs, const ListedRollKey& k);

}  // namespace kt
