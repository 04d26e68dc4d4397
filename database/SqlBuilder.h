#pragma once
// Statements are built as one T-SQL text from fixed pieces and values. Values placed between
// apostrophes have their apostrophes doubled; values placed without apostrophes must be numbers,
// otherwise the statement is marked invalid and the database layer refuses to send it. A piece
// or value holding a character 0 makes the statement invalid too, on every backend.

#include <QString>
#include <vector>

namespace kt {

// The carriage return and line feed that follow most pieces of the plant's statements (and end
// the lines of its message texts).
inline const QString kCrLf = QStringLiteral("\r\n");

// One value of a statement, as it stands in the text (quoted ones without their apostrophes
// doubled, numbers trimmed).
struct SqlValue {
  bool number = false;
  QString text;
};

struct SqlStatement {
  QString text;
  QString error;  // empty when the statement may be sent
  // The text with each value replaced by a stand-in (SqlValueStandIn), and the values in order:
  // statements of one shape differ only in their values, so the embedded backend can prepare
  // the shape once and bind the values. Empty unless built with SqlBuilder::buildBindable.
  QString shape;
  std::vector<SqlValue> values;
  // The text as the builder left it, sharing its characters with `text` until `text` is changed
  // (any change makes `text` a copy of its own): see SqlTextAsBuilt. Shape and values are the
  // builder's; only the text is ever changed after building.
  QString built;
  bool ok() const { return error.isEmpty(); }
};

// What stands for value `index` in a statement's shape: inside the apostrophes of a quoted value
// characters no plant text holds, a number of digits no statement piece holds for a number; each
// still reads as a string or a number to the translator.
QString SqlValueStandIn(int index, bool number);

// The statement's text rebuilt from its shape and values; equal to its text unless the text was
// changed after it was built.
QString SqlTextOfShape(const SqlStatement& statement);

// Whether the statement's text is still the one its shape and values give (as SqlTextOfShape):
// at once for a text untouched since buildBindable, by rebuilding it otherwise.
bool SqlTextAsBuilt(const SqlStatement& statement);

// The quoted-value form: apostrophes doubled, nothing else changed.
QString SqlQuoted(const QString& value);

// Typed text that goes into a LIKE pattern as itself: '%', '_' and '[' in their bracket form
// ("[%]", "[_]", "[[]"), so a name holding them matches only names holding them. Text without
// them comes back unchanged. Apostrophes are left to SqlBuilder::quoted.
QString SqlLikeLiteral(const QString& text);

// True for an optional sign, digits with at most one decimal point (".5", "12.", "-3.25").
// Blanks at both ends are tolerated and dropped by SqlBuilder::number.
bool IsSqlNumber(const QString& value);

class SqlBuilder {
 public:
  // Room for the usual statement from the start: a save's statements grow by some thirty pieces.
  SqlBuilder() {
    text_.reserve(512);
    shape_.reserve(512);
    values_.reserve(16);
  }
  // A fixed piece of the statement, taken as it stands.
  SqlBuilder& raw(const QString& piece);
  // A value that stands between apostrophes in the pieces around it.
  SqlBuilder& quoted(const QString& value);
  // A value that stands without apostrophes; must be a number.
  SqlBuilder& number(const QString& value);

  SqlStatement build() const { return {text_, error_, {}, {}, {}}; }
  // The statement with its shape and values too, so the embedded backend may bind them. Only for
  // statements whose best plan does not hang on their values (a row written, a key looked up):
  // a prepared shape is planned once, without seeing the values. Takes what was built (every
  // saved roll builds two of these): the builder is empty afterwards.
  SqlStatement buildBindable();

 private:
  void refuseCharacterZero(const QString& value);
  void addValue(bool number, const QString& text);

  QString text_;
  QString error_;
  QString shape_;
  std::vector<SqlValue> values_;
};

}  // namespace kt
