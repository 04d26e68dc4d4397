#include "orders/OrderBoardLoad.h"

#include "database/DbRecordset.h"
#include "database/DbRow.h"
#include "orders/BoardStatement.h"

namespace kt {

Result<std::vector<BoardRow>> LoadOrderBoardRows(DbRecordset& rs, const QString& deptCode,
                                                 const QString& machCode,
                                                 const QString& jobDateCaption,
                                                 const QString& shiftCaption) {
  const SqlStatement statement = BoardStatement(deptCode, machCode, jobDateCaption, shiftCaption);
  std::vector<BoardRow> rows;
  // Each row taken as it is read: the record set keeps no copy of the result as texts first.
  const bool read = rs.ReadRs(statement, [&rows](const DbRow& row) {
    QStringList cells;
    cells.reserve(kBoardColumnCount);
    for (int c = 0; c < kBoardColumnCount; ++c) cells << row.Text(c);
    rows.emplace_back(std::move(cells));
    return true;
  });
  if (!read) return Result<std::vector<BoardRow>>::Failure(rs.LastError());
  return rows;
}

}  // namespace kt
