#pragma once
// Running a statement kept prepared by Qt's SQLite driver straight through the SQLite library,
// for the embedded backend's hottest statements (every saved roll): binding and stepping through
// QSqlQuery costs more than SQLite's own work on a short statement. Results and failures read as
// they would through QSqlQuery.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "database/DbRow.h"

class QSqlDatabase;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

namespace kt {

struct SqlValue;

// The SQLite statement behind a query of Qt's SQLite driver, as the driver documents it; nullptr
// for a query of another driver or one not prepared.
sqlite3_stmt* StatementOf(const QSqlQuery& query);
// The SQLite connection behind an open connection of Qt's SQLite driver; nullptr for another
// driver or a closed connection.
sqlite3* ConnectionOf(const QSqlDatabase& db);

// Binds `value` to parameter `index` (from 1) as Qt's driver binds the value the statement text
// would hold: a whole number as an integer unless too large for one, any other number as a real,
// a quoted value as its text ('' is text, never NULL). A text of ASCII characters alone is copied
// into `room` (room for the text's length) and bound from there as UTF-8, which is what the
// database stores and compares anyway, so SQLite need not convert it; any other text is bound as
// its UTF-16 characters. Either is bound in place, not copied: `value` and `room` must outlive
// the statement's run. False when SQLite refuses the binding.
bool BindSqlValue(sqlite3_stmt* statement, int index, const SqlValue& value, char* room);

// A number value as Qt's driver would bind it: whole (no point, fits 64 bits) or else real; the
// real is exactly QString::toDouble's.
std::optional<qlonglong> WholeNumberOf(const QString& text);
double RealNumberOf(const QString& text);

// The failure text QSqlQuery gives when a step of its statement ends in `rc` (neither a row nor
// the end): SQLite's message and "Unable to fetch row". Resets the statement.
QString FailedStepText(sqlite3_stmt* statement, int rc);

// Resets the statement and drops its bindings: no value bound in place is left behind it.
void ReleaseStatement(sqlite3_stmt* statement);

// The statement of a query kept prepared for a statement shape, reset and with `values` bound to
// its parameters in `order` (order[k] is the value of parameter k + 1), ready to step. The texts
// are bound in place from `room` and `values`: step it while both live, then ReleaseStatement.
// nullptr (nothing left bound) where the query holds no SQLite statement or a value does not bind.
sqlite3_stmt* BindShape(const QSqlQuery& prepared, const std::vector<int>& order,
                        const std::vector<SqlValue>& values, std::string& room);

// What stepping a statement gave, read as QSqlQuery reads the same statement: its columns, the
// rows it changed (a write), or why a step failed (empty when none did).
struct StepOutcome {
  QString failure;
  int columns = 0;
  int changes = 0;
};

// Steps the statement from its start. With `each` every row is handed to it until it returns
// false, and the statement is reset afterwards (one left standing on a row would hold its read
// transaction open); without, the statement is a write and steps once, as QSqlQuery::exec does.
StepOutcome StepStatement(sqlite3_stmt* statement, const RowReader* each);

// BindShape, StepStatement and ReleaseStatement: a statement of a kept shape run with its values.
// None where BindShape refused: nothing ran, the statement's text runs instead and says why.
std::optional<StepOutcome> RunBound(const QSqlQuery& prepared, const std::vector<int>& order,
                                    const std::vector<SqlValue>& values, std::string& room,
                                    const RowReader* each);

}  // namespace kt
