#pragma once
// The machines in use of one department, in name order, for the machine buttons.

#include <QString>

#include "database/SqlBuilder.h"

namespace kt {

// The department code for a department number: the last two characters of "00" followed by the
// trimmed number ("3" → "03", "12" → "12").
QString DeptCodeFromNumber(const QString& deptNumber);

// deptNumber: the text of the department button's index, "1" to "7".
SqlStatement MachineListStatement(const QString& deptNumber);

}  // namespace kt
