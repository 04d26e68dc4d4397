#pragma once
// A working SQL Server behind a test listener: the statements FreeTDS sends run on an embedded
// database file through the terminal's own T-SQL translation, and each is answered as the server
// would, with its rows (as text columns), its count of changed rows or its error. Transaction
// steps begin, commit and roll back on the file. Used from the listener's own thread only: the
// file's connection belongs to the thread that made it.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>
#include <string>
#include <vector>

#include "database/DbConnector.h"
#include "database/tsql/TSqlDialect.h"
#include "support/TdsTokens.h"

namespace kt::test {

class TdsDatabaseAnswers {
 public:
  explicit TdsDatabaseAnswers(const QString& databasePath) {
    connector_.Server(QStringLiteral("sqlite"));
    connector_.Database(databasePath);
    connected_ = connector_.Connect();
  }

  // The answer to one SQL batch.
  std::string Batch(const QString& tsql) {
    if (!connected_) return tds::Error(QStringLiteral("database not reachable"));
    const QString trimmed = tsql.trimmed();
    if (trimmed.startsWith(QLatin1String("SET IMPLICIT_TRANSACTIONS"), Qt::CaseInsensitive)) {
      implicit_ = trimmed.endsWith(QLatin1String("ON"), Qt::CaseInsensitive);
      return tds::Done(0, 0);
    }
    if (const std::optional<bool> noCount = NoCountSetBy(tsql)) noCount_ = *noCount;
    const Translation t = connector_.Statements().Translate(tsql);
    if (!t.ok) {
      // Session options FreeTDS sets for itself (SET TEXTSIZE ...) mean nothing to the file.
      if (trimmed.startsWith(QLatin1String("SET "), Qt::CaseInsensitive)) return tds::Done(0, 0);
      return tds::Error(t.error);
    }
    if (implicit_ && !inTransaction_) Run(QStringLiteral("BEGIN IMMEDIATE"));
    std::string out;
    for (const RoutineStep& step : t.before) {
      QSqlQuery q(Db());
      if (!q.exec(step.sql)) return out + tds::Error(q.lastError().text());
      if (!q.isSelect() && !noCount_ && !step.noCount)
        out += tds::Done(tds::kDoneMore | tds::kDoneCount, std::max(0, q.numRowsAffected()));
    }
    if (t.sql.trimmed().isEmpty()) return out + tds::Done(0, 0);
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    if (!q.exec(t.sql)) return out + tds::Error(q.lastError().text());
    if (!q.isSelect()) {
      if (noCount_ || t.noCount) return out + tds::Done(0, 0);
      return out + tds::Done(tds::kDoneCount, std::max(0, q.numRowsAffected()));
    }
    QStringList columns;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i) columns << record.fieldName(i);
    std::vector<std::vector<std::optional<QString>>> rows;
    while (q.next()) {
      std::vector<std::optional<QString>> row;
      for (int i = 0; i < record.count(); ++i)
        row.push_back(q.isNull(i) ? std::nullopt : std::optional<QString>(q.value(i).toString()));
      rows.push_back(std::move(row));
    }
    return out + tds::Rows(columns, rows);
  }

  // The answer to a transaction manager request (its body after the headers).
  std::string TransactionStep(const std::string& request) {
    if (request.size() < 2) return tds::Done(0, 0);
    const uint16_t type =
        static_cast<uint8_t>(request[0]) | (static_cast<uint8_t>(request[1]) << 8);
    // Commit and rollback may ask for the next transaction to begin at once.
    const bool beginNext = request.size() > 2 && request[2] != 0;
    bool ok = true;
    if (type == tds::kBeginTransaction) {
      ok = inTransaction_ || Run(QStringLiteral("BEGIN IMMEDIATE"));
    } else if (type == tds::kCommitTransaction || type == tds::kRollbackTransaction) {
      if (inTransaction_)
        ok = Run(type == tds::kCommitTransaction ? QStringLiteral("COMMIT")
                                                 : QStringLiteral("ROLLBACK"));
      if (ok && beginNext) ok = Run(QStringLiteral("BEGIN IMMEDIATE"));
    }
    return ok ? tds::Done(0, 0) : tds::Error(lastError_);
  }

 private:
  QSqlDatabase Db() const { return QSqlDatabase::database(connector_.Connection(), false); }

  bool Run(const QString& step) {
    QSqlQuery q(Db());
    if (!q.exec(step)) {
      lastError_ = q.lastError().text();
      return false;
    }
    inTransaction_ = step.startsWith(QLatin1String("BEGIN"));
    return true;
  }

  DbConnector connector_;
  bool connected_ = false;
  bool noCount_ = false;
  bool implicit_ = false;
  bool inTransaction_ = false;
  QString lastError_;
};

}  // namespace kt::test
