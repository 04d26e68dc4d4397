#pragma once
// What the order side keeps while the database answers, so that the terminal can go on picking
// orders when it does not: the machine lists, each machine's order board as last loaded and the
// highest roll number stored for each machine and job date of that board.

#include <QString>
#include <vector>

#include "base/Result.h"
#include "orders/MachineList.h"
#include "orders/RollNumber.h"
#include "terminal/BoardColumns.h"

namespace kt {

class DbRecordset;
class RollJournal;

// What is kept is a help for an outage, not part of the load: a failure to keep it is logged.
void KeepMachinesForOutage(RollJournal& journal, const QString& deptNumber,
                           const std::vector<MachineEntry>& machines);
// nullopt when the department's machines were never loaded.
std::optional<std::vector<MachineEntry>> MachinesKeptForOutage(RollJournal& journal,
                                                               const QString& deptNumber);

// Keeps the board and reads, with rs, the highest stored roll number of each job date it holds.
void KeepBoardForOutage(RollJournal& journal, DbRecordset& rs, const QString& machCode,
                        const QString& jobDateCaption, const QString& shiftCaption,
                        const std::vector<BoardRow>& rows);
// The machine's kept board when it was loaded for the same job date and shift; nullopt otherwise.
std::optional<std::vector<BoardRow>> BoardKeptForOutage(RollJournal& journal,
                                                        const QString& machCode,
                                                        const QString& jobDateCaption,
                                                        const QString& shiftCaption);

// The order pick's next roll number with the journal on: after the higher of the database's
// maximum (kept for an outage; the kept one when the database does not answer, or without asking
// it when `offline`) and the numbers the journal gave for the machine and job date.
Result<NextRollNo> NextRollNoWithJournal(DbRecordset& rs, RollJournal& journal, const BoardRow& row,
                                         const QString& jobDateCaption, bool offline);

}  // namespace kt
