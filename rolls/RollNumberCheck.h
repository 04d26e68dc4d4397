#pragma once
// Inside the save transaction the roll number is checked once more: another terminal serving the
// same machine may have stored the same number since the order was picked.

#include <QString>

#include "base/Result.h"
#include "database/SqlBuilder.h"

namespace kt {

class DbRecordset;

// How many rolls of the machine and job date already carry the roll number (values trimmed).
SqlStatement RollNumberCheckStatement(const QString& machCode, const QString& jobDate,
                                      const QString& rollNo);

enum class RollNumberState { Free, Taken };

// The count read back: "0" is free, any other number taken; no row or a count that is no number
// is a failure (the save must not go on).
Result<RollNumberState> RollNumberStateFromCount(bool hasRow, const QString& count);

// Runs the check on rs, inside the caller's transaction. A refused query is a failure with the
// record set's reason.
Result<RollNumberState> CheckRollNumberFree(DbRecordset& rs, const QString& machCode,
                                            const QString& jobDate, const QString& rollNo);

}  // namespace kt
