#include "database/tsql/TSqlTranslator.h"

// The plant database's own scalar functions and stored procedures are inlined: SQLite has no
// routines, so each call becomes the routine's stored body with its parameters filled in.

namespace kt::tsql {

// EXEC proc 'a', 'b', 3: the stored routine's body with each parameter replaced by the
// literal as written (apostrophes stay doubled).
QString Translator::Exec(std::vector<RoutineStep>& before, bool& noCount) {
  ++pos_;  // EXEC
  TakeSpace();
  if (Cur().kind == Tk::Var) {
    Fail(QStringLiteral("EXEC with a return variable (%1) cannot be translated").arg(Cur().text));
    return {};
  }
  QStringList name;
  if (!NameParts(name)) return {};
  QStringList args;
  TakeSpace();
  while (!AtEnd() && Cur().kind != Tk::Semi) {
    QString literal;
    if (IsOp(Cur(), "-") || IsOp(Cur(), "+")) {
      literal = Cur().text;
      ++pos_;
      TakeSpace();
      if (Cur().kind != Tk::Num) {
        Fail(QStringLiteral("EXEC %1: a sign must be followed by a number").arg(name.last()));
        return {};
      }
    }
    const Token& v = Cur();
    if (v.kind == Tk::Str || v.kind == Tk::Num || IsWord(v, "NULL")) {
      literal += v.text;
      ++pos_;
    } else if (v.kind == Tk::Var) {
      Fail(QStringLiteral("EXEC %1: named or variable arguments (%2) cannot be translated")
               .arg(name.last(), v.text));
      return {};
    } else {
      Fail(QStringLiteral("EXEC %1: argument \"%2\" is not a literal").arg(name.last(), v.text));
      return {};
    }
    args << literal;
    TakeSpace();
    if (Cur().kind == Tk::Comma) {
      ++pos_;
      TakeSpace();
      if (AtEnd() || Cur().kind == Tk::Semi) {
        Fail(QStringLiteral("EXEC %1: argument missing after the last comma").arg(name.last()));
        return {};
      }
      continue;
    }
    if (!AtEnd() && Cur().kind != Tk::Semi) {
      Fail(QStringLiteral("EXEC %1: expected a comma near \"%2\"").arg(name.last(), Cur().text));
      return {};
    }
  }
  if (!AtEnd()) {
    ++pos_;  // ';'
    TakeSpace();
    if (!AtEnd()) {
      Fail(QStringLiteral("more than one statement in one text cannot be translated"));
      return {};
    }
  }
  const auto routine = Lookup(name.last(), "PROCEDURE");
  if (!routine) return {};
  const QString body = Substitute(*routine, args, false);
  if (Failed()) return {};
  return Steps(routine->name, body, before, noCount);
}

// A procedure's statements end at their ';'. Its own SET NOCOUNT ON / OFF holds from there to the
// procedure's end only, as on the server, so it stays inside the translation.
QString Translator::Steps(const QString& routine, const QString& body,
                          std::vector<RoutineStep>& before, bool& noCount) {
  std::vector<Token> tokens;
  QString error;
  if (!Tokenize(body, tokens, error)) {
    Fail(QStringLiteral("body of %1: %2").arg(routine, error));
    return {};
  }
  std::vector<RoutineStep> steps;
  bool silent = false;
  QString statement;
  QStringList words;  // the statement's significant tokens, to recognise SET NOCOUNT
  const auto endStatement = [&] {
    if (words.size() == 3 && words[0] == QLatin1String("SET") &&
        words[1] == QLatin1String("NOCOUNT") &&
        (words[2] == QLatin1String("ON") || words[2] == QLatin1String("OFF"))) {
      silent = words[2] == QLatin1String("ON");
    } else if (!words.isEmpty()) {
      steps.push_back({statement.trimmed(), silent});
    }
    statement.clear();
    words.clear();
  };
  for (const Token& tok : tokens) {
    if (tok.kind == Tk::Semi) {
      endStatement();
      continue;
    }
    statement += tok.text;
    if (!IsSpace(tok)) words << tok.text.toUpper();
  }
  endStatement();
  if (steps.empty()) {
    Fail(QStringLiteral("body of %1 runs no statement").arg(routine));
    return {};
  }
  const RoutineStep last = steps.back();
  steps.pop_back();
  before = std::move(steps);
  noCount = last.noCount;
  return last.sql;
}

// A function call in an expression: the body as a scalar subquery, with each parameter
// replaced by the parenthesised argument.
Piece Translator::RoutineCall(const QString& name, const std::vector<Arg>& args) {
  const auto routine = Lookup(name, "FUNCTION");
  if (!routine) return {};
  QStringList values;
  for (const Arg& a : args) values << a.sql;
  std::vector<RoutineStep> before;
  bool noCount = false;
  const QString body = Steps(routine->name, Substitute(*routine, values, true), before, noCount);
  if (Failed()) return {};
  if (!before.empty()) {
    // A scalar function inlines as one subquery; statements before it would have no place.
    Fail(QStringLiteral("body of function %1 must be one SELECT").arg(name));
    return {};
  }
  return {QLatin1Char('(') + body + QLatin1Char(')'), false, false};
}

std::optional<StoredRoutine> Translator::Lookup(const QString& name, const char* kind) {
  std::optional<StoredRoutine> r;
  if (routines_) r = routines_(name);
  const bool proc = QLatin1String(kind) == QLatin1String("PROCEDURE");
  if (!r) {
    Fail(QStringLiteral("%1 %2 is not defined in the embedded database")
             .arg(proc ? QStringLiteral("stored procedure") : QStringLiteral("function"), name));
    return std::nullopt;
  }
  if (r->kind.compare(QLatin1String(kind), Qt::CaseInsensitive) != 0) {
    Fail(QStringLiteral("%1 is a %2, not a %3")
             .arg(name, r->kind.toLower(), QString::fromLatin1(kind).toLower()));
    return std::nullopt;
  }
  return r;
}

// The routine body with each @parameter replaced; a parameter the call does not supply or an
// argument without a parameter is an error, as it would be on the server.
QString Translator::Substitute(const StoredRoutine& r, const QStringList& args, bool parenthesize) {
  if (args.size() != r.params.size()) {
    Fail(QStringLiteral("%1 takes %2 arguments, the statement gives %3")
             .arg(r.name)
             .arg(r.params.size())
             .arg(args.size()));
    return {};
  }
  std::vector<Token> body;
  QString error;
  if (!Tokenize(r.body, body, error)) {
    Fail(QStringLiteral("body of %1: %2").arg(r.name, error));
    return {};
  }
  QString out;
  for (const Token& tok : body) {
    if (tok.kind != Tk::Var) {
      out += tok.text;
      continue;
    }
    int index = -1;
    for (int p = 0; p < r.params.size(); ++p)
      if (r.params[p].compare(tok.text, Qt::CaseInsensitive) == 0) index = p;
    if (index < 0) {
      Fail(QStringLiteral("body of %1 uses %2, which is not one of its parameters")
               .arg(r.name, tok.text));
      return {};
    }
    out += parenthesize ? QLatin1Char('(') + args[index] + QLatin1Char(')') : args[index];
  }
  out = out.trimmed();
  while (out.endsWith(QLatin1Char(';'))) out.chop(1);
  return out;
}

}  // namespace kt::tsql
