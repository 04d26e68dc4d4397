#include "rolls/RollSave.h"

#include "database/DbRecordset.h"
#include "rolls/RollNumberCheck.h"

namespace kt {

namespace {

Status RolledBack(DbRecordset& rs, const QString& reason) {
  rs.RollbackTrans();
  return Status::Failure(reason);
}

}  // namespace

Status SaveRoll(DbRecordset& rs, const RollInsertValues& row,
                const std::function<void()>& beforeCommit) {
  // Without a transaction the INSERT would commit on its own and a later refusal could not take
  // it back: the roll would be stored while the operator is told it was not.
  if (!rs.BeginTrans())
    return Status::Failure(QStringLiteral("The save could not begin a transaction"));

  const Result<RollNumberState> number =
      CheckRollNumberFree(rs, row.machCode, row.jobDate, row.rollNo);
  if (!number) return RolledBack(rs, number.error());
  if (number.value() == RollNumberState::Taken)
    return RolledBack(rs,
                      QStringLiteral("Roll number %1 is already stored").arg(row.rollNo.trimmed()));

  if (!rs.ExecuteSql(RollInsertStatement(row))) return RolledBack(rs, rs.LastError());
  if (beforeCommit) beforeCommit();
  if (!rs.CommitTrans()) return RolledBack(rs, rs.LastError());
  return Status::Ok();
}

}  // namespace kt
