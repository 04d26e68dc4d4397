#pragma once
// Inside the save transaction the roll number is checked once more: another terminal serving the
// same machine may have stored the same number since the order was picked.

#include <QString>

#include "database/SqlBuilder.h"

namespace kt {

class DbRecordset;

// How many rolls of the machine and job date already carry the roll number (values trimmed).
SqlStatement RollNumberCheckStatement(const QString& machCode, const QString& jobDate,
                                      const QString& rollNo);

enum class RollNumberState { Free, Taken, Failed };

// The count read back: "0" is free, any other number taken; no row, no number or a failed
// query is Failed (the save must not go on).
RollNumberState RollNumberStateFromCount(bool queryOk, bool hasRow, const QString& count);

// Runs the check on rs (inside the caller's transaction).
RollNumberState CheckRollNumberFree(DbRecordset& rs, const QString& machCode, const QString& jobDate,
                                    const QString& rollNo);

}  // namespace kt
