#include "database/DatabaseFull.h"

namespace kt {

bool SaysDatabaseFull(const QString& failure) {
  // SQLite's text for SQLITE_FULL, the system's for ENOSPC, and SQL Server's errors 1101, 1105
  // (a data file that cannot grow) and 9002 (a full transaction log).
  static const char* const kFull[] = {
      "database or disk is full",         "No space left on device",
      "Could not allocate a new page",    "Could not allocate space for object",
      "The transaction log for database",
  };
  for (const char* text : kFull)
    if (failure.contains(QLatin1String(text), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace kt
