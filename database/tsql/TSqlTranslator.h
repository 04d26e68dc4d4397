#pragma once
// The one-pass rewrite of a tokenized T-SQL statement into SQLite. Expressions are parsed just
// far enough to know where an operand of '+' starts and ends and whether it is text: T-SQL uses
// '+' for both sums and concatenation, SQLite only for sums.
//
// Its parts live by concern: the statement level in TSqlDialect.cpp, expressions in
// TSqlExpressions.cpp, built-in functions and conversions in TSqlFunctions.cpp, and the plant
// database's own routines in TSqlRoutines.cpp.

#include "database/tsql/TSqlCursor.h"
#include "database/tsql/TSqlDialect.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <vector>

namespace kt::tsql {

struct Piece {
  QString sql;
  bool text = false;
  bool compound = false;  // holds a binary operator at its top level
};

struct SeqInfo {
  struct Chain {
    QString after;  // the keyword right before the chain (THEN, ELSE, ...), upper case
    bool text;
  };
  std::vector<Chain> chains;
  bool other = false;  // anything but chains at this level (keywords, commas, ...)

  // The whole sequence is one text expression, so wrapping it keeps it text.
  bool SingleText() const { return !other && chains.size() == 1 && chains.front().text; }
};

// One argument of a call, translated.
struct Arg {
  QString sql;  // trimmed
  bool text = false;
  size_t first = 0, last = 0;  // token range of the argument, for look-ups of its shape
};

// A type name as CONVERT and CAST give it: VARCHAR, VARCHAR(10), VARCHAR(MAX), DECIMAL(9,2).
struct Type {
  QString name;
  QString length;  // empty when not given or MAX
  QString scale;
};

class Translator : TokenCursor {
 public:
  Translator(std::vector<Token> tokens, const RoutineLookup& routines, bool plans = true)
      : TokenCursor(std::move(tokens)), routines_(routines), plans_(plans) {}

  Translation Run();

 private:
  using Stop = bool (*)(const Token&);

  // statement level
  void DropNoCount();
  QString Sequence(Stop stop, SeqInfo& info, bool topLevel = false);
  QString Top();
  bool TableHint();

  // expressions
  bool StartsPrimary() const;
  bool NextOperator(std::initializer_list<const char*> ops, QString& before);
  Piece Chain();
  Piece Operand();
  Piece Primary();
  Piece Case();
  bool NameParts(QStringList& parts);
  QString Table();
  Piece Name();

  // built-in functions and conversions
  Arg Argument();
  bool Args(std::vector<Arg>& args);
  bool IsGetDate(const Arg& a) const;
  bool ArgCount(const QString& name, const std::vector<Arg>& args, size_t count);
  Piece Function(const QStringList& parts);
  bool ParseType(Type& type);
  Piece Converted(const Type& type, const QString& x);
  Piece Convert();
  Piece Cast();

  // routines of the plant database
  // The procedure's last statement; the ones before it go to `before`.
  QString Exec(std::vector<RoutineStep>& before, bool& noCount);
  // Splits a procedure's substituted body into its statements.
  QString Steps(const QString& routine, const QString& body, std::vector<RoutineStep>& before,
                bool& noCount);
  Piece RoutineCall(const QString& name, const std::vector<Arg>& args);
  std::optional<StoredRoutine> Lookup(const QString& name, const char* kind);
  QString Substitute(const StoredRoutine& r, const QStringList& args, bool parenthesize);

  const RoutineLookup& routines_;
  bool plans_;  // rewrites for a cheaper plan (TSqlPlans.h)
};

}  // namespace kt::tsql
