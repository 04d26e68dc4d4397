#pragma once
// A record set and command object on the program's connection. OpenRs reads the whole result
// into memory, so RecordCount is exact and MoveFirst works on every driver, and the connection
// is free again at once (FreeTDS allows one active result per connection). NULL reads as "".
//
// `Eof` stands for the record set's EOF property; the C library owns the name EOF as a macro.

#include <QString>
#include <QStringList>
#include <vector>

#include "database/SqlBuilder.h"

namespace kt {

class DbConnector;

class DbRecordset {
 public:
  DbRecordset() = default;

  void Connection(DbConnector& connector) { connector_ = &connector; }

  // cursorKind and lockKind are accepted for the callers' sake; every result is static.
  bool OpenRs(const QString& sql, int cursorKind = 1, int lockKind = 3);
  bool OpenRs(const SqlStatement& sql, int cursorKind = 1, int lockKind = 3);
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
  // tell. A statement that matched no row is a success with 0 here.
  int RowsAffected() const { return rowsAffected_; }
  bool BeginTrans();
  bool CommitTrans();
  bool RollbackTrans();

  // The failure of the last call, for the common error box; never holds the password.
  QString LastError() const { return lastError_; }

 private:
  bool Run(const SqlStatement& statement, bool wantRows);
  // Keeps the reason for LastError, writes it to the operations log, returns false.
  bool Fail(const QString& reason);

  DbConnector* connector_ = nullptr;
  std::vector<QStringList> rows_;
  size_t row_ = 0;
  int columns_ = 0;
  QString lastError_;
  int rowsAffected_ = -1;
};

}  // namespace kt
