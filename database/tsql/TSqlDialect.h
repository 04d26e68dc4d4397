#pragma once
// Rewrites the T-SQL that the terminal sends to the plant's SQL Server into SQLite for the
// embedded database. Statements are always built in T-SQL; only the embedded backend translates.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kt {

// A routine of the plant database (a scalar function or a stored procedure) whose body is kept
// as SQL inside the embedded database file (table KT_ROUTINE), not in C++.
struct StoredRoutine {
  QString name;        // e.g. "MAKE_JAN", without the DBO. prefix
  QString kind;        // "FUNCTION" or "PROCEDURE"
  QStringList params;  // parameter names in call order, e.g. {"@COM_CODE", "@PO_NO"}
  // SQLite using the parameter names: a function's is one SELECT; a procedure's may run several
  // statements separated by ';', among them SET NOCOUNT ON / OFF, and its rows come from the
  // first statement that returns columns.
  QString body;
};

using RoutineLookup = std::function<std::optional<StoredRoutine>(const QString& name)>;

// A statement a stored procedure runs before its last one.
struct RoutineStep {
  QString sql;
  bool noCount = false;  // the procedure had set NOCOUNT ON before it
};

struct Translation {
  bool ok = false;
  // SQLite text when ok; blank when the batch only set a session option (SET NOCOUNT OFF).
  QString sql;
  QString error;  // a clear message naming the construct when not ok
  // A stored procedure of several statements: those before its last one (`sql`), in order. On
  // the server the rows each of them changed come back as results without columns ahead of the
  // procedure's rows, unless NOCOUNT is on.
  std::vector<RoutineStep> before;
  bool noCount = false;  // the procedure had set NOCOUNT ON before its last statement
};

struct TranslationOptions {
  // Rewrites that give SQLite a cheaper plan for the same rows (TSqlPlans.h). Off only to
  // compare against the statement as written.
  bool plans = true;
};

// What a batch leaves the session's NOCOUNT option at: the last SET NOCOUNT ON (true) or OFF
// (false) of its own text; nullopt when it sets none. A SET inside a stored procedure ends with
// the procedure, on the server as in the embedded engine, so only the batch's own text counts.
std::optional<bool> NoCountSetBy(const QString& tsql);

Translation TranslateTSqlForSqlite(const QString& tsql, const RoutineLookup& routines,
                                   const TranslationOptions& options = {});

}  // namespace kt
