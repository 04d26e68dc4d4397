#pragma once
#include <QString>

namespace kt {
// Appends a statement as sent, then a line "-- end", to the file named by KT_SQL_TRACE.
// Does nothing when the variable is unset.
void TraceSql(const QString& tsql);
}  // namespace kt
