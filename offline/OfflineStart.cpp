/*
 * Decides whether a terminal may start without its database. The journal must be on, its file must
 * exist and open, and it must hold at least one order board for the job date and shift that
 * ShiftAt gives for now. Each refusal is a failure carrying its reason.
 */
#include "offline/OfflineStart.h"

#include <QFileInfo>

#include "offline/RollJournal.h"
#include "terminal/ShiftRule.h"

namespace kt {

Result<int> MachinesKeptForStart(bool journalOn, const QString& path, const QDateTime& now) {
  using R = Result<int>;
  if (!journalOn) return R::Failure(QStringLiteral("the roll journal is off ([offline] journal)"));
  // Opening makes the file; a journal that is not there has nothing to start on.
  if (!QFileInfo::exists(path)) return R::Failure(QStringLiteral("no roll journal %1").arg(path));
  RollJournal journal(path);
  if (const Status opened = journal.Open(); !opened) return R::Failure(opened.error());
  const ShiftLabels shift = ShiftAt(now);
  const Result<int> boards = journal.BoardCount(shift.jobDate, shift.shift);
  if (!boards) return R::Failure(QStringLiteral("roll journal %1: %2").arg(path, boards.error()));
  // Zero boards is a failure, so a successful result is always at least one.
  if (boards.value() == 0)
    return R::Failure(QStringLiteral("the roll journal %1 holds no order board of the shift %2 %3")
                          .arg(path, shift.jobDate, shift.shift));
  return boards;
}

}  // namespace kt
