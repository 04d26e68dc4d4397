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

// The highest roll number stored for a machine and job date; empty when none is.
Result<QString> StoredRollMax(DbRecordset& rs, const QString& machCode, const QString& jobDate);

// The highest stored roll number of each machine and job date a board's rows name.
struct StoredRollMaxima {
  struct Max {
    QString machCode, jobDate, rollNo;
  };
  std::vector<Max> maxima;
  QString error;  // why they could not all be read; those read before stay
};
StoredRollMaxima StoredRollMaximaOf(DbRecordset& rs, const std::vector<BoardRow>& rows);

// Keeps the board and the highest stored roll numbers read for it.
void KeepBoardForOutage(RollJournal& journal, const QString& machCode,
                        const QString& jobDateCaption, const QString& shiftCaption,
                        const std::vector<BoardRow>& rows, const StoredRollMaxima& maxima);
// The machine's kept board when it was loaded for the same job date and shift; nullopt otherwise.
std::optional<std::vector<BoardRow>> BoardKeptForOutage(RollJournal& journal,
                                                        const QString& machCode,
                                                        const QString& jobDateCaption,
                                                        const QString& shiftCaption);

// The order pick's next roll number with the journal on: after the higher of the database's
// maximum (`stored`, as StoredRollMax read it: kept for an outage; a failure when the database did
// not answer or was not asked, offline, and then the kept one counts) and the numbers the journal
// gave for the machine and job date.
Result<NextRollNo> NextRollNoWithJournal(const Result<QString>& stored, RollJournal& journal,
                                         const BoardRow& row, const QString& jobDateCaption);

}  // namespace kt
