#pragma once
// The open orders of one machine as the order board loads them: every row of the board query,
// with all its columns, in query order. The board shows the first five in its slots and keeps
// them all in the grid SS.

#include <QString>
#include <vector>

#include "base/Result.h"
#include "terminal/BoardColumns.h"

namespace kt {

class DbRecordset;

// deptCode: the working state's department code; machCode: the machine button's code;
// jobDateCaption and shiftCaption: LBLDATE and LBLDN. No open order gives no row. A refused query
// is a failure with the record set's reason.
Result<std::vector<BoardRow>> LoadOrderBoardRows(DbRecordset& rs, const QString& deptCode,
                                                 const QString& machCode,
                                                 const QString& jobDateCaption,
                                                 const QString& shiftCaption);

}  // namespace kt
