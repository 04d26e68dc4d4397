#pragma once
// A record set and command object on the program's connection. OpenRs reads the whole result
// into memory, so RecordCount is exact and MoveFirst works on every driver, and the connection
// is free again at once (FreeTDS allows one active result per connection). NULL reads as "".
//
// `Eof` stands for the record set's EOF property; the C library owns the name EOF as a macro.

#include <QString>
#include <QStringList>
#include <vector>

#include "database/DbRow.h"
#include "database/SqlBuilder.h"

class QSqlQuery;

namespace kt {

class DbConnector;
struct EmbeddedRun;
struct StepOutcome;

class DbRecordset {
 public:
  DbRecordset() = default;

  void Connection(DbConnector& connector) { connector_ = &connector; }

  // cursorKind and lockKind are accepted for the callers' sake; every result is static.
  bool OpenRs(const QString& sql, int cursorKind = 1, int lockKind = 3);
  bool OpenRs(const SqlStatement& sql, int cursorKind = 1, int lockKind = 3);
  // The rows of a query handed to `each` one by one as they are read, none of them kept: a large
  // result costs no copy of itself. False as for OpenRs when the statement fails or its reading
  // breaks off (rows before the break have been handed over); `each` stopping is no failure.
  // The record set holds no rows afterwards.
  bool ReadRs(const SqlStatement& sql, const RowReader& each);
  bool Eof() const { return row_ >= rows_.size(); }
  int RecordCount() const { return static_cast<int>(rows_.size()); }
  void MoveFirst() { row_ = 0; }
  void MoveNext() {
    if (row_ < rows_.size()) ++row_;
  }
  QString FieldValue(int index) const;
  int FieldCount() const { return columns_; }
  void CloseRs();

  bool ExecuteSql(const QString& sql);
  bool ExecuteSql(const SqlStatement& sql);
  // Rows the last successful ExecuteSql inserted, changed or deleted; -1 when the driver cannot
  // tell (the server sends no counts while NOCOUNT is on). A statement that matched no row is a
  // success with 0 here.
  int RowsAffected() const { return rowsAffected_; }
  bool BeginTrans();
  bool CommitTrans();
  bool RollbackTrans();

  // The failure of the last call, for the common error box; never holds the password.
  QString LastError() const { return lastError_; }

 private:
  // OpenRs: the rows read as ReadRs reads them, and kept.
  bool KeepRows(const SqlStatement& sql);
  bool Run(const SqlStatement& statement, bool wantRows);
  // Switches the session's NOCOUNT off again when a batch left it on.
  bool RestoreRowCounts();
  bool RunBatch(const SqlStatement& statement, bool wantRows);
  bool RunOnServer(const QString& tsql, bool wantRows);
  // Runs the statement as the statement cache's answer says (StatementCache::ForRun) where that
  // is not a bound shape: a procedure's earlier steps first, then its text.
  bool RunEmbedded(const EmbeddedRun& run, bool wantRows);
  // Reads the rows (wantRows) or the count of changed rows of the statement `q` ran; the count
  // stays unknown while NOCOUNT is on, the session's or the procedure's own.
  bool Finish(QSqlQuery& q, bool wantRows, bool routineNoCount);
  // The rows of the result `q` stands on; false (and the set closed) when reading fails.
  bool ReadRows(QSqlQuery& q);
  // Takes what stepping an embedded statement gave (database/SqliteStatement.h): its columns
  // (the rows went to the reader), its count of changed rows, or its failure.
  bool Stepped(const StepOutcome& stepped, bool wantRows);
  // Fails with the query's error, after freeing its result.
  bool Failed(QSqlQuery& q);
  // Keeps the reason for LastError, writes it to the operations log, returns false.
  bool Fail(const QString& reason);

  DbConnector* connector_ = nullptr;
  // The reader of the rows while OpenRs or ReadRs reads: every result is read through it.
  const RowReader* each_ = nullptr;
  std::vector<QStringList> rows_;
  size_t row_ = 0;
  int columns_ = 0;
  QString lastError_;
  int rowsAffected_ = -1;
};

}  // namespace kt
