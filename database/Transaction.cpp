#include "database/Transaction.h"

#include "database/DbRecordset.h"

namespace kt::transaction_step {

Status Begin(DbRecordset& rs) {
  if (rs.BeginTrans()) return Status::Ok();
  return Status::Failure(QStringLiteral("could not begin a transaction: %1").arg(rs.LastError()));
}

Status Commit(DbRecordset& rs) {
  if (rs.CommitTrans()) return Status::Ok();
  const QString why = rs.LastError();
  // The embedded backend has rolled back already; the server's driver may not have.
  rs.RollbackTrans();
  return Status::Failure(QStringLiteral("could not commit: %1").arg(why));
}

void RollBack(DbRecordset& rs) { rs.RollbackTrans(); }

}  // namespace kt::transaction_step
