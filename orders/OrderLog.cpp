/*
 * Maps a grid row to the seven trimmed key fields that the operations log records for an order.
 */
#include "orders/OrderLog.h"

namespace kt {

OrderLogFields OrderLogOf(const BoardRow& row) {
  return {row.trimmed(kColMachCode), row.trimmed(kColPoNo),    row.trimmed(kColComCode),
          row.trimmed(kColWsSerl),   row.trimmed(kColNameNo2), row.trimmed(kColSmpNo),
          row.trimmed(kColBodyGubun)};
}

}  // namespace kt
