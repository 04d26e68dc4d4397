#include "rolls/RollNumberCheck.h"

#include "base/NumberFormat.h"
#include "database/DbRecordset.h"
#include "orders/RollNumber.h"

namespace kt {

SqlStatement RollNumberCheckStatement(const QString& machCode, const QString& jobDate,
                                      const QString& rollNo) {
  // The locks hold the machine's rolls of the day until the save commits, so a second terminal's
  // check waits and then sees the first terminal's roll instead of passing beside it.
  return RollsOfMachineDay(QStringLiteral(" SELECT COUNT(*) "), machCode, jobDate,
                           QStringLiteral(" FROM MK_DAYMAKE WITH (UPDLOCK, HOLDLOCK) "))
      .raw(QStringLiteral(" AND ROLL_NUM = '"))
      .quoted(rollNo.trimmed())
      .raw(QStringLiteral("' \r\n"))
      .buildBindable();
}

Result<RollNumberState> RollNumberStateFromCount(bool hasRow, const QString& count) {
  using R = Result<RollNumberState>;
  double n = 0;
  if (!hasRow) return R::Failure(QStringLiteral("The roll number check returned no row"));
  if (!ParseNumber(count, &n))
    return R::Failure(QStringLiteral("The roll number check returned no count: \"%1\"").arg(count));
  return n == 0 ? RollNumberState::Free : RollNumberState::Taken;
}

Result<RollNumberState> CheckRollNumberFree(DbRecordset& rs, const QString& machCode,
                                            const QString& jobDate, const QString& rollNo) {
  if (!rs.OpenRs(RollNumberCheckStatement(machCode, jobDate, rollNo), 1, 3))
    return Result<RollNumberState>::Failure(rs.LastError());
  const bool hasRow = !rs.Eof();
  const QString count = hasRow ? rs.FieldValue(0) : QString();
  rs.CloseRs();
  return RollNumberStateFromCount(hasRow, count);
}

}  // namespace kt
