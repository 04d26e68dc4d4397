#pragma once
// Writing one new roll: the MK_DAYMAKE row in a transaction of its own, with the roll number
// checked once more inside it. Either the row is committed or nothing is written.

#include <functional>

#include "base/Result.h"
#include "rolls/RollInsertStatement.h"

namespace kt {

class DbRecordset;

// Begins a transaction on rs, checks that no roll of the machine and job date carries the roll
// number yet (another terminal at the same machine may have stored it since the order was
// picked), inserts the row and commits. Any failure rolls the transaction back and names its
// reason. A row that names its machine is refused first when its roll number is not one of that
// machine and job date. beforeCommit, when given, runs once the row is inserted, just before the
// commit.
Status SaveRoll(DbRecordset& rs, const RollInsertValues& row,
                const std::function<void()>& beforeCommit = {});

}  // namespace kt
