#pragma once
// What the operations log says about a work order, from its row of the order grid SS: the key
// the order close names (machine, PO, company, worksheet serial, name number, sample number, body
// division). Also for the close itself: LogOrderClosed(OrderLogOf(GridRow(SS, row))).

#include "base/OperationsLog.h"
#include "terminal/BoardColumns.h"

namespace kt {

OrderLogFields OrderLogOf(const BoardRow& row);

}  // namespace kt
