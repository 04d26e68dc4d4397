#include "database/DbRecordset.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <utility>

#include "base/OperationsLog.h"
#include "database/DbConnector.h"
#include "database/DbRow.h"
#include "database/SqlTrace.h"
#include "database/SqliteStatement.h"
#include "database/StatementCache.h"
#include "database/tsql/TSqlDialect.h"

namespace kt {

namespace {

SqlStatement TextOnly(const QString& sql) {
  SqlStatement statement;
  statement.text = sql;
  return statement;
}

}  // namespace

QString DbRecordset::FieldValue(int index) const {
  if (Eof() || index < 0 || index >= rows_[row_].size()) return QString();
  return rows_[row_][index];
}

void DbRecordset::CloseRs() {
  rows_.clear();
  row_ = 0;
  columns_ = 0;
}

bool DbRecordset::OpenRs(const QString& sql, int, int) { return KeepRows(TextOnly(sql)); }

bool DbRecordset::Fail(const QString& reason) {
  lastError_ = reason;
  // The reason alone: the statement stays out of the log (KT_SQL_TRACE shows statements).
  LogDatabaseFailure(reason);
  return false;
}

bool DbRecordset::OpenRs(const SqlStatement& sql, int, int) { return KeepRows(sql); }

bool DbRecordset::KeepRows(const SqlStatement& sql) {
  CloseRs();
  if (!sql.ok()) return Fail(sql.error);
  // The rows are read as ReadRs reads them, each kept as its texts for MoveNext and FieldValue.
  const RowReader keep = [this](const DbRow& cells) {
    QStringList row;
    row.reserve(cells.Count());
    for (int c = 0; c < cells.Count(); ++c) row << cells.Text(c);
    rows_.push_back(std::move(row));
    return true;
  };
  const RowReader* outer = std::exchange(each_, &keep);
  const bool ran = Run(sql, true);
  each_ = outer;
  row_ = 0;
  return ran;
}

bool DbRecordset::ReadRs(const SqlStatement& sql, const RowReader& each) {
  CloseRs();
  if (!sql.ok()) return Fail(sql.error);
  const RowReader* outer = std::exchange(each_, &each);
  const bool ran = Run(sql, true);
  each_ = outer;
  CloseRs();
  return ran;
}

bool DbRecordset::ExecuteSql(const QString& sql) { return Run(TextOnly(sql), false); }

bool DbRecordset::ExecuteSql(const SqlStatement& sql) {
  if (!sql.ok()) return Fail(sql.error);
  return Run(sql, false);
}

bool DbRecordset::Run(const SqlStatement& statement, bool wantRows) {
  lastError_.clear();
  rowsAffected_ = -1;
  if (!connector_) return Fail(QStringLiteral("database not connected"));
  if (!connector_->Reopen()) {
    const QString why = connector_->LastError();
    return Fail(why.startsWith(QLatin1String("database not connected"))
                    ? why
                    : QStringLiteral("database not connected: ") + why);
  }
  // A write counts its rows, whatever an earlier batch did to the session (see below).
  if (!wantRows && !RestoreRowCounts()) return false;
  const bool ran = RunBatch(statement, wantRows);
  // On SQL Server a SET in a batch holds for the rest of the session: after the history list
  // (" SET NOCOUNT ON " ahead of its SELECT) every later UPDATE and DELETE would report -1
  // changed rows, and a roll another terminal deleted would be "updated". Switching it off again
  // right here leaves every statement text as the plant wrote it.
  if (connector_->SessionNoCount()) {
    const QString why = lastError_;
    const int affected = rowsAffected_;
    RestoreRowCounts();
    lastError_ = why;
    rowsAffected_ = affected;
  }
  return ran;
}

bool DbRecordset::RestoreRowCounts() {
  if (!connector_->SessionNoCount()) return true;
  return RunBatch(TextOnly(QStringLiteral(" SET NOCOUNT OFF ")), false);
}

bool DbRecordset::RunBatch(const SqlStatement& statement, bool wantRows) {
  lastError_.clear();
  rowsAffected_ = -1;
  if (!connector_->TranslatesTSql()) return RunOnServer(statement.text, wantRows);
  // The trace shows the statement as built, values in place, however it is sent.
  TraceSql(statement.text);
  // -1: the batch leaves the session's NOCOUNT as it is; 0 or 1: it sets it off or on. (A plain
  // int: GCC 12 warns that an optional<bool> read here may be uninitialised.)
  int noCount = -1;
  if (const std::optional<bool> set = NoCountSetBy(statement.text)) noCount = *set ? 1 : 0;
  const auto keepNoCount = [&] {
    if (noCount >= 0) connector_->SetSessionNoCount(noCount == 1);
  };
  // The one question to the cache; its answer is all it takes to run the statement.
  EmbeddedRun run = connector_->Statements().ForRun(statement);
  if (run.shape) {
    keepNoCount();
    const RowReader* reader = wantRows ? each_ : nullptr;
    if (const std::optional<StepOutcome> stepped = RunBound(
            run.shape->query, run.shape->proved.order, statement.values, run.shape->room, reader))
      return Stepped(*stepped, wantRows);
    // A value SQLite would not take: the statement runs as its text, which tells why.
    SqlStatement text;
    text.text = statement.text;
    run = connector_->Statements().ForRun(text);
  }
  if (!run.translation.ok) return Fail(run.translation.error);
  keepNoCount();
  return RunEmbedded(run, wantRows);
}

bool DbRecordset::RunOnServer(const QString& tsql, bool wantRows) {
  TraceSql(tsql);
  if (const std::optional<bool> set = NoCountSetBy(tsql)) connector_->SetSessionNoCount(*set);
  QSqlQuery q(QSqlDatabase::database(connector_->Connection(), false));
  q.setForwardOnly(true);
  if (!q.exec(tsql)) return Failed(q);
  if (wantRows) {
    // The record set takes the first result with columns: a procedure that changes rows first
    // returns their counts ahead of its rows unless it set NOCOUNT itself.
    while (!q.isSelect() && q.nextResult()) {}
    if (!ReadRows(q)) return false;
  } else {
    rowsAffected_ = q.numRowsAffected();
  }
  // Read each result to its end: FreeTDS serves one active result per connection.
  q.finish();
  return true;
}

bool DbRecordset::RunEmbedded(const EmbeddedRun& run, bool wantRows) {
  const Translation& t = run.translation;
  const QSqlDatabase db = QSqlDatabase::database(connector_->Connection(), false);
  bool haveRows = false;
  // A procedure's earlier statements, in order, as the server runs them; the first result with
  // columns is the record set's, as on the server.
  for (const RoutineStep& step : t.before) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(step.sql)) return Failed(q);
    if (wantRows && !haveRows && q.isSelect()) {
      if (!ReadRows(q)) return false;
      haveRows = true;
    }
    q.finish();
  }
  // A batch that only set a session option runs nothing.
  if (t.sql.trimmed().isEmpty()) return true;
  QSqlQuery fresh;
  QSqlQuery* prepared = run.prepared;
  if (!prepared) {
    fresh = QSqlQuery(db);
    fresh.setForwardOnly(true);
  }
  // The rows of a query kept prepared are stepped from the start: none is copied into the
  // driver's cache first.
  if (prepared && wantRows && !haveRows) {
    if (sqlite3_stmt* statement = StatementOf(*prepared))
      return Stepped(StepStatement(statement, each_), true);
  }
  QSqlQuery& q = prepared ? *prepared : fresh;
  if (prepared ? !q.exec() : !q.exec(t.sql)) return Failed(q);
  if (wantRows && haveRows) {
    q.finish();
    return true;
  }
  return Finish(q, wantRows, t.noCount);
}

bool DbRecordset::Finish(QSqlQuery& q, bool wantRows, bool routineNoCount) {
  if (wantRows) {
    if (!ReadRows(q)) return false;
  } else if (!connector_->SessionNoCount() && !routineNoCount) {
    // While NOCOUNT is on the server sends no count: FreeTDS reports -1, and so does this.
    rowsAffected_ = q.numRowsAffected();
  }
  q.finish();
  return true;
}

bool DbRecordset::Stepped(const StepOutcome& stepped, bool wantRows) {
  if (!stepped.failure.isEmpty()) {
    CloseRs();
    return Fail(stepped.failure);
  }
  columns_ = stepped.columns;
  row_ = 0;
  // While NOCOUNT is on the server sends no count, and the embedded backends keep the same rule.
  if (!wantRows && !connector_->SessionNoCount()) rowsAffected_ = stepped.changes;
  return true;
}

bool DbRecordset::ReadRows(QSqlQuery& q) {
  columns_ = q.isSelect() ? q.record().count() : 0;
  while (columns_ > 0 && q.next())
    if (!(*each_)(DbRow(q, columns_))) break;
  // A server that gives up on a later row ends the reading as if the rows had run out.
  if (q.lastError().isValid()) {
    Failed(q);
    CloseRs();
    return false;
  }
  row_ = 0;
  return true;
}

bool DbRecordset::Failed(QSqlQuery& q) {
  const QString driverText = q.lastError().text();
  q.finish();
  return Fail(connector_->StatementFailure(driverText));
}

bool DbRecordset::BeginTrans() {
  if (!connector_) return Fail(QStringLiteral("database not connected"));
  if (connector_->BeginTransaction()) return true;
  return Fail(connector_->LastError());
}

bool DbRecordset::CommitTrans() {
  if (!connector_) return false;
  if (connector_->CommitTransaction()) return true;
  return Fail(connector_->LastError());
}

bool DbRecordset::RollbackTrans() {
  if (!connector_) return false;
  return connector_->RollbackTransaction();
}

}  // namespace kt
