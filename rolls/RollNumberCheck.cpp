#include "rolls/RollNumberCheck.h"

#include "database/DbRecordset.h"
#include "app/NumberFormat.h"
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
      .build();
}

RollNumberState RollNumberStateFromCount(bool queryOk, bool hasRow, const QString& count) {
  double n = 0;
  if (!queryOk || !hasRow || !ParseNumber(count, &n)) return RollNumberState::Failed;
  return n == 0 ? RollNumberState::Free : RollNumberState::Taken;
}

RollNumberState CheckRollNumberFree(DbRecordset& rs, const QString& machCode, const QString& jobDate,
                                    const QString& rollNo) {
  if (!rs.OpenRs(RollNumberCheckStatement(machCode, jobDate, rollNo), 1, 3))
    return RollNumberState::Failed;
  const bool hasRow = !rs.Eof();
  const QString count = hasRow ? rs.FieldValue(0) : QString();
  rs.CloseRs();
  return RollNumberStateFromCount(true, hasRow, count);
}

}  // namespace kt
