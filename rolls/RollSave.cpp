#include "rolls/RollSave.h"

#include "database/DbRecordset.h"
#include "database/Transaction.h"
#include "orders/RollNumber.h"
#include "rolls/RollNumberCheck.h"

namespace kt {

Status SaveRoll(DbRecordset& rs, const RollInsertValues& row,
                const std::function<void()>& beforeCommit) {
  // A number made for another machine or day would give two rolls one label and barcode.
  if (!row.machName.isEmpty() && !RollNoBelongsTo(row.rollNo, row.machName, row.jobDate))
    return Status::Failure(QStringLiteral("Roll number %1 is not one of machine %2 on %3")
                               .arg(row.rollNo.trimmed(), row.machName, row.jobDate));
  // Without a transaction the INSERT would commit on its own and a later refusal could not take
  // it back: the roll would be stored while the operator is told it was not.
  return InTransaction(rs, [&]() -> Status {
    const Result<RollNumberState> number =
        CheckRollNumberFree(rs, row.machCode, row.jobDate, row.rollNo);
    if (!number) return Status::Failure(number.error());
    if (number.value() == RollNumberState::Taken)
      return Status::Failure(
          QStringLiteral("Roll number %1 is already stored").arg(row.rollNo.trimmed()));
    if (!rs.ExecuteSql(RollInsertStatement(row))) return Status::Failure(rs.LastError());
    if (beforeCommit) beforeCommit();
    return Status::Ok();
  });
}

}  // namespace kt
