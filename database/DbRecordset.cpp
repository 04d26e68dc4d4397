#include "database/DbRecordset.h"

#include <sqlite3.h>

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

bool DbRecordset::OpenRs(const QString& sql, int, int) {
  CloseRs();
  return Run(TextOnly(sql), true);
}

bool DbRecordset::Fail(const QString& reason) {
  lastError_ = reason;
  // The reason alone: the statement stays out of the log (KT_SQL_TRACE shows statements).
  LogDatabaseFailure(reason);
  return false;
}

bool DbRecordset::OpenRs(const SqlStatement& sql, int, int) {
  if (!sql.ok()) {
    CloseRs();
    return Fail(sql.error);
  }
  CloseRs();
  return Run(sql, true);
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
  // The trace shows the statement as built, values in place, however it is sent.
  const QString& tsql = statement.text;
  TraceSql(tsql);
  // -1: the batch leaves the session's NOCOUNT as it is; 0 or 1: it sets it off or on. (A plain
  // int: GCC 12 warns that an optional<bool> read here may be uninitialised.)
  int noCount = -1;
  if (const std::optional<bool> set = NoCountSetBy(tsql)) noCount = *set ? 1 : 0;
  const auto keepNoCount = [&] {
    if (noCount >= 0) connector_->SetSessionNoCount(noCount == 1);
  };
  if (!connector_->TranslatesTSql()) {
    keepNoCount();
    return RunOnServer(tsql, wantRows);
  }
  const EmbeddedRun run = connector_->Statements().ForRun(statement);
  if (run.bound) {
    keepNoCount();
    const bool ran = RunBound(run.bound, wantRows);
    ReleaseStatement(run.bound);
    return ran;
  }
  if (!run.translation.ok) return Fail(run.translation.error);
  keepNoCount();
  return RunEmbedded(run.translation, wantRows);
}

bool DbRecordset::RunOnServer(const QString& tsql, bool wantRows) {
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

bool DbRecordset::RunEmbedded(const Translation& t, bool wantRows) {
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
  QSqlQuery* prepared = connector_->Statements().Prepared(t.sql);
  if (!prepared) {
    fresh = QSqlQuery(db);
    fresh.setForwardOnly(true);
  }
  if (prepared && wantRows && each_ && !haveRows) {
    if (sqlite3_stmt* statement = StatementOf(*prepared)) return StepRows(statement);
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

bool DbRecordset::RunBound(sqlite3_stmt* statement, bool wantRows) {
  if (wantRows) {
    if (each_) return StepRows(statement);
    // What Finish and ReadRows make of the same statement run through its QSqlQuery: every row
    // kept as its texts.
    const RowReader keep = [this](const DbRow& cells) {
      QStringList row;
      row.reserve(cells.Count());
      for (int c = 0; c < cells.Count(); ++c) row << cells.Text(c);
      rows_.push_back(std::move(row));
      return true;
    };
    each_ = &keep;
    const bool ran = StepRows(statement);
    each_ = nullptr;
    row_ = 0;
    return ran;
  }
  // A write steps once, as QSqlQuery::exec does.
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    const QString reason = FailedStepText(statement, rc);
    CloseRs();
    return Fail(reason);
  }
  columns_ = 0;
  row_ = 0;
  if (!connector_->SessionNoCount()) rowsAffected_ = sqlite3_changes(sqlite3_db_handle(statement));
  return true;
}

bool DbRecordset::StepRows(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  columns_ = sqlite3_column_count(statement);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (!(*each_)(DbRow(statement))) {
      rc = SQLITE_DONE;
      break;
    }
  }
  // The reason Qt's driver gives for the same failure, on the first row as on a later one.
  const QString reason = rc == SQLITE_DONE ? QString() : FailedStepText(statement, rc);
  // A statement left standing on a row would hold its read transaction open.
  sqlite3_reset(statement);
  if (!reason.isEmpty()) {
    CloseRs();
    return Fail(reason);
  }
  return true;
}

bool DbRecordset::ReadRows(QSqlQuery& q) {
  columns_ = q.isSelect() ? q.record().count() : 0;
  while (columns_ > 0 && q.next()) {
    if (each_) {
      if (!(*each_)(DbRow(q, columns_))) break;
      continue;
    }
    QStringList row;
    row.reserve(columns_);
    for (int c = 0; c < columns_; ++c) row << CellText(q.value(c));
    rows_.push_back(std::move(row));
  }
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
