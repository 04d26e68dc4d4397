#pragma once
// Statements are built as one T-SQL text from fixed pieces and values. Values placed between
// apostrophes have their apostrophes doubled; values placed without apostrophes must be numbers,
// otherwise the statement is marked invalid and the database layer refuses to send it. A piece
// or value holding a character 0 makes the statement invalid too, on every backend.

#include <QString>

namespace kt {

// The carriage return and line feed that follow most pieces of the plant's statements (and end
// the lines of its message texts).
inline const QString kCrLf = QStringLiteral("\r\n");

struct SqlStatement {
  QString text;
  QString error;  // empty when the statement may be sent
  bool ok() const { return error.isEmpty(); }
};

// The quoted-value form: apostrophes doubled, nothing else changed.
QString SqlQuoted(const QString& value);

// True for an optional sign, digits with at most one decimal point (".5", "12.", "-3.25").
// Blanks at both ends are tolerated and dropped by SqlBuilder::number.
bool IsSqlNumber(const QString& value);

class SqlBuilder {
 public:
  // A fixed piece of the statement, taken as it stands.
  SqlBuilder& raw(const QString& piece);
  // A value that stands between apostrophes in the pieces around it.
  SqlBuilder& quoted(const QString& value);
  // A value that stands without apostrophes; must be a number.
  SqlBuilder& number(const QString& value);

  SqlStatement build() const { return {text_, error_}; }

 private:
  void refuseCharacterZero(const QString& value);

  QString text_;
  QString error_;
};

}  // namespace kt
