#include "database/DbRecordset.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "base/OperationsLog.h"
#include "database/DbConnector.h"
#include "database/SqlTrace.h"
#include "database/tsql/TSqlDialect.h"

namespace kt {

namespace {

SqlStatement TextOnly(const QString& sql) {
  SqlStatement statement;
  statement.text = sql;
  return statement;
}

QString CellText(const QVariant& v) {
  if (v.isNull()) return QString();
  // Whole doubles read as "20", not "20.0", and fractions keep their shortest exact form.
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
  return v.toString();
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

bool DbRecordset::ExecuteSql(const QString& sql) { return Run(TextOnly(sql), false); }

bool DbRecordset::ExecuteSql(const SqlStatement& sql) {
  if (!sql.ok()) return Fail(sql.error);
  return Run(sql, false);
}

bool DbRecordset::Run(const SqlStatement& statement, bool wantRows) {
  lastError_.clear();
  rowsAffected_ = -1;
  if (!connector_ || !connector_->IsOpen()) return Fail(QStringLiteral("database not connected"));
  // The trace shows the statement as built, values in place, however it is sent.
  const QString& tsql = statement.text;
  TraceSql(tsql);
  QSqlQuery fresh;
  QSqlQuery* prepared = connector_->BoundQuery(statement);
  bool ran = false;
  if (prepared) {
    ran = prepared->exec();
  } else {
    QString sent = tsql;
    if (connector_->TranslatesTSql()) {
      const Translation t = connector_->Translate(tsql);
      if (!t.ok) return Fail(t.error);
      sent = t.sql;
    }
    prepared = connector_->Prepared(sent);
    if (prepared) {
      ran = prepared->exec();
    } else {
      fresh = QSqlQuery(QSqlDatabase::database(connector_->Connection(), false));
      fresh.setForwardOnly(true);
      ran = fresh.exec(sent);
    }
  }
  QSqlQuery& q = prepared ? *prepared : fresh;
  if (!ran) {
    const QString reason = q.lastError().text();
    q.finish();
    return Fail(reason);
  }
  if (wantRows) {
    // Skip past results without columns (row counts of a procedure's earlier statements).
    while (!q.isSelect() && q.nextResult()) {}
    columns_ = q.record().count();
    while (q.next()) {
      QStringList row;
      row.reserve(columns_);
      for (int c = 0; c < columns_; ++c) row << CellText(q.value(c));
      rows_.push_back(std::move(row));
    }
    // A server that gives up on a later row ends the reading as if the rows had run out.
    if (q.lastError().isValid()) {
      const QString reason = q.lastError().text();
      q.finish();
      CloseRs();
      return Fail(reason);
    }
    row_ = 0;
  } else {
    rowsAffected_ = q.numRowsAffected();
  }
  // Read each result to its end: FreeTDS serves one active result per connection.
  q.finish();
  return true;
}

bool DbRecordset::BeginTrans() {
  if (!connector_) return false;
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
