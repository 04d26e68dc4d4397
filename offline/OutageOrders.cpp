/*
 * Bridges the online reads and the journal used during an outage. Machine lists and order boards
 * loaded online are copied into the journal, with the database's highest roll number per machine
 * and job date, and read back while the database is away. The next roll number combines that
 * stored maximum, live or journalled, with the journal's own numbers. Journal write failures are
 * logged, not returned, and go unlogged once the journal is lost.
 */
#include "offline/OutageOrders.h"

#include <QSet>

#include "base/OperationsLog.h"
#include "database/DbRecordset.h"
#include "offline/OfflineRollNumber.h"
#include "offline/RollJournal.h"

namespace kt {

namespace {

void LogIfNotKept(const Status& kept) {
  if (!kept) LogDatabaseFailure(QStringLiteral("roll journal: ") + kept.error());
}

// A lost journal was said once, when it was found so; every later write fails alike.
void LogIfNotKept(const RollJournal& journal, const Status& kept) {
  if (!journal.IsLost()) LogIfNotKept(kept);
}

}  // namespace

void KeepMachinesForOutage(RollJournal& journal, const QString& deptNumber,
                           const std::vector<MachineEntry>& machines) {
  std::vector<QStringList> rows;
  for (const MachineEntry& m : machines) rows.push_back({m.code, m.name});
  // Each row is stored as code, then name; MachinesKeptForOutage reads them back by that position.
  LogIfNotKept(journal, journal.KeepMachines(deptNumber, rows));
}

std::optional<std::vector<MachineEntry>> MachinesKeptForOutage(RollJournal& journal,
                                                               const QString& deptNumber) {
  const auto kept = journal.Machines(deptNumber);
  // A failed read and a department never kept both give nullopt.
  if (!kept || !kept.value()) return std::nullopt;
  std::vector<MachineEntry> machines;
  for (const QStringList& row : *kept.value()) machines.push_back({row.value(0), row.value(1)});
  return machines;
}

Result<QString> StoredRollMax(DbRecordset& rs, const QString& machCode, const QString& jobDate) {
  if (!rs.OpenRs(NextRollNoStatement(machCode, jobDate), 1, 3))
    return Result<QString>::Failure(rs.LastError());
  // No row means no roll is stored yet for that machine and date: an empty maximum.
  const QString max = rs.Eof() ? QString() : rs.FieldValue(0);
  rs.CloseRs();
  return max;
}

StoredRollMaxima StoredRollMaximaOf(DbRecordset& rs, const std::vector<BoardRow>& rows) {
  StoredRollMaxima read;
  QSet<QString> seen;
  for (const BoardRow& row : rows) {
    const QString mach = row.trimmed(kColMachCode);
    const QString date = row.trimmed(kColOrderDate);
    // Each machine and date pair is queried once; a board of five rows for one machine and date
    // costs a single query.
    if (seen.contains(mach + QLatin1Char('|') + date)) continue;
    seen.insert(mach + QLatin1Char('|') + date);
    const Result<QString> max = StoredRollMax(rs, mach, date);
    // The first failed read stops the loop; the maxima read before it are still returned with the
    // error.
    if (!max) {
      read.error = max.error();
      break;
    }
    read.maxima.push_back({mach, date, max.value()});
  }
  return read;
}

void KeepBoardForOutage(RollJournal& journal, const QString& machCode,
                        const QString& jobDateCaption, const QString& shiftCaption,
                        const std::vector<BoardRow>& rows, const StoredRollMaxima& maxima) {
  const Status kept = journal.KeepBoard({machCode, jobDateCaption, shiftCaption, rows});
  // A board that could not be kept leaves its maxima unkept too.
  if (!kept) return LogIfNotKept(journal, kept);
  for (const StoredRollMaxima::Max& max : maxima.maxima)
    LogIfNotKept(journal, journal.KeepStoredMax(max.machCode, max.jobDate, max.rollNo));
  // The read error is logged after whatever maxima were read have been kept.
  if (!maxima.error.isEmpty()) LogIfNotKept(Status::Failure(maxima.error));
}

std::optional<std::vector<BoardRow>> BoardKeptForOutage(RollJournal& journal,
                                                        const QString& machCode,
                                                        const QString& jobDateCaption,
                                                        const QString& shiftCaption) {
  const auto kept = journal.Board(machCode);
  if (!kept || !kept.value()) return std::nullopt;
  // A board of another shift would book the rolls on that shift's schedule.
  if (kept.value()->jobDate != jobDateCaption || kept.value()->shift != shiftCaption)
    return std::nullopt;
  return kept.value()->rows;
}

Result<NextRollNo> NextRollNoWithJournal(const Result<QString>& stored, RollJournal& journal,
                                         const BoardRow& row, const QString& jobDateCaption) {
  const QString mach = row.trimmed(kColMachCode);
  const QString date = row.trimmed(kColOrderDate);
  const QString prefix = RollNoPrefix(row.trimmed(kColMachName), jobDateCaption);
  QString max;
  // A live maximum refreshes the journalled one. Otherwise the journalled one is used, and when
  // both are missing the maximum stays empty, meaning none.
  if (stored) {
    max = stored.value();
    LogIfNotKept(journal, journal.KeepStoredMax(mach, date, max));
  } else {
    const Result<std::optional<QString>> kept = journal.StoredMax(mach, date);
    if (kept && kept.value()) max = *kept.value();
  }
  // A lost journal holds no numbers any more; the database's go on alone.
  const Result<QStringList> mine = journal.NumbersOf(mach, date);
  // A failed journal read stops the pick unless the journal is lost; then the database's maximum
  // is used alone.
  if (!mine && !journal.IsLost()) return Result<NextRollNo>::Failure(mine.error());
  return NextRollNoBeside(prefix, max, mine ? mine.value() : QStringList());
}

}  // namespace kt
