#pragma once
// Rewrites the T-SQL that the terminal sends to the plant's SQL Server into SQLite for the
// embedded database. Statements are always built in T-SQL; only the embedded backend translates.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kt {

// A routine of the plant database (a scalar function or a stored procedure) whose body is kept
// as SQL inside the embedded database file (table KT_ROUTINE), not in C++.
struct StoredRoutine {
  QString name;        // e.g. "MAKE_JAN", without the DBO. prefix
  QString kind;        // "FUNCTION" or "PROCEDURE"
  QStringList params;  // parameter names in call order, e.g. {"@COM_CODE", "@PO_NO"}
  QString body;        // one SQLite SELECT using the parameter names
};

using RoutineLookup = std::function<std::optional<StoredRoutine>(const QString& name)>;

struct Translation {
  bool ok = false;
  QString sql;    // SQLite text when ok
  QString error;  // a clear message naming the construct when not ok
};

struct TranslationOptions {
  // Rewrites that give SQLite a cheaper plan for the same rows (TSqlPlans.h). Off only to
  // compare against the statement as written.
  bool plans = true;
};

Translation TranslateTSqlForSqlite(const QString& tsql, const RoutineLookup& routines,
                                   const TranslationOptions& options = {});

}  // namespace kt
