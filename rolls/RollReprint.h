#pragma once
// A listed roll's label printed again (jammed, torn, or never printed because the terminal died
// between the commit and the label). The texts are those of the first label; nothing is written.

#include "base/Result.h"
#include "database/SqlBuilder.h"
#include "rolls/RollCorrection.h"
#include "rolls/RollLabelRecord.h"
#include "terminal/HistoryColumns.h"

namespace kt {

class DbRecordset;

// The stored roll's lot, pass company and booked weight, with its order's fabric name and needle
// count as the order board gives them, found by the listed key (the lot is not part of it).
SqlStatement ReprintLabelStatement(const ListedRollKey& key);

// Why a label could not be made again: the server refused the query, the roll is no longer stored
// under its listed key, or its stored weight is no number.
enum class ReprintFailure { Query, Gone, Weight };

// The label texts of the roll in `row` of SS1. Job date, roll number, style, customer and pattern
// come from the row, which lists them as the board did. The roll's lot, pass company and weight
// come from the database, because the row may hold a lot chosen on the panel but never saved; the
// fabric name and needle count come from the roll's order, as the board read them at the save
// (a sample's fabric carries its body class there, and the history reads the schedule's needle
// count). A roll whose order is no longer stored takes those two from the row.
Result<RollLabelTexts, ReprintFailure> LoadReprintLabel(DbRecordset& rs, const HistoryRow& row);

}  // namespace kt
