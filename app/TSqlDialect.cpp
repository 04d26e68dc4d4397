#include "app/TSqlDialect.h"

namespace kt {

// Provisional: passes plain statements through until the translation rules land.
Translation TranslateTSqlForSqlite(const QString& tsql, const RoutineLookup&) {
  return {true, tsql, {}};
}

}  // namespace kt
