#include "inquiry/ProgressQuery.h"

#include "database/DbRecordset.h"
#include "database/DbRow.h"

namespace kt {

Result<ProgressSheet> RunProgressQuery(DbRecordset& rs, const ProgressConditions& conditions) {
  // Each row goes into the sheet as it is read: ten thousand rows are not first kept as texts
  // by the record set, and the amounts are not turned into texts only to be read back.
  ProgressSheetBuilder builder;
  Status added = Status::Ok();
  const bool read = rs.ReadRs(ProgressStatement(conditions), [&](const DbRow& row) {
    added = builder.AddResultRow(row);
    return added.ok();
  });
  if (!added) {
    ProgressSheet partial = builder.Take();
    partial.filled = added;
    return partial;
  }
  if (!read) return Result<ProgressSheet>::Failure(rs.LastError());
  builder.Finish();
  return builder.Take();
}

}  // namespace kt
