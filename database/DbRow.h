#pragma once
// One row of a result as the record set reads it, for a reader that takes the rows one at a time
// (DbRecordset::ReadRs) instead of keeping them all as texts. Text() is exactly the record set's
// FieldValue of the same cell; Number() is exactly ParseNumber of that text, without making the
// text where the cell already holds a number. Valid only while the reader is being called.

#include <QString>
#include <QVariant>
#include <functional>

class QSqlQuery;
struct sqlite3_stmt;

namespace kt {

// A cell's value as the record set shows it: NULL as "", a double in its 15-digit general form
// ("20", "12.5"), anything else as Qt renders it.
QString CellText(const QVariant& value);

// ParseNumber(QString::number(value, 'g', 15)): the value as the record set's text of it reads
// back. Where the value's shortest exact form has at most 15 digits that is the value itself.
bool NumberOfReal(double value, double* number);

class DbRow {
 public:
  // The row an embedded SQLite statement stands on.
  explicit DbRow(sqlite3_stmt* statement);
  // The current row of a query on any backend.
  explicit DbRow(const QSqlQuery& query, int columns);

  int Count() const { return columns_; }
  QString Text(int column) const;
  // The same text, but `same` itself (shared, no new copy) when the cell reads equal to it and
  // `same` is not null.
  QString Text(int column, const QString& same) const;
  // False (and *number untouched) where the text is no number, NULL and "" included.
  bool Number(int column, double* number) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  const QSqlQuery* query_ = nullptr;
  int columns_ = 0;
};

// Takes one row of a result; false stops the reading (the rows after it are not read).
using RowReader = std::function<bool(const DbRow&)>;

}  // namespace kt
