#include "orders/OrderBoardLoad.h"

#include "database/DbRecordset.h"
#include "orders/BoardStatement.h"

namespace kt {

Result<std::vector<BoardRow>> LoadOrderBoardRows(DbRecordset& rs, const QString& deptCode,
                                                 const QString& machCode,
                                                 const QString& jobDateCaption,
                                                 const QString& shiftCaption) {
  const SqlStatement statement = BoardStatement(deptCode, machCode, jobDateCaption, shiftCaption);
  if (!rs.OpenRs(statement, 1, 3)) return Result<std::vector<BoardRow>>::Failure(rs.LastError());
  std::vector<BoardRow> rows;
  rows.reserve(rs.RecordCount());
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    QStringList cells;
    cells.reserve(kBoardColumnCount);
    for (int c = 1; c <= kBoardColumnCount; ++c) cells << rs.FieldValue(c - 1);
    rows.emplace_back(std::move(cells));
  }
  rs.CloseRs();
  return rows;
}

}  // namespace kt
