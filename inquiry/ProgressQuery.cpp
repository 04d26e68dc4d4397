#include "inquiry/ProgressQuery.h"

#include "database/DbRecordset.h"

namespace kt {

Result<ProgressSheet> RunProgressQuery(DbRecordset& rs, const ProgressConditions& conditions) {
  if (!rs.OpenRs(ProgressStatement(conditions), 1, 3))
    return Result<ProgressSheet>::Failure(rs.LastError());

  ProgressSheetBuilder builder;
  QStringList fields;
  const int columns = rs.FieldCount();
  rs.MoveFirst();
  const int n = rs.RecordCount();
  for (int i = 1; i <= n; ++i, rs.MoveNext()) {
    fields.clear();
    for (int c = 0; c < columns; ++c) fields << rs.FieldValue(c);
    const Status added = builder.AddResultRow(fields);
    if (!added) {
      rs.CloseRs();
      ProgressSheet partial = builder.Take();
      partial.filled = added;
      return partial;
    }
  }
  builder.Finish();
  rs.CloseRs();
  return builder.Take();
}

}  // namespace kt
