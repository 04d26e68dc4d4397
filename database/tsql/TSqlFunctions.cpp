/*
 * Turns T-SQL function calls, CONVERT and CAST into SQLite expressions. Function is the entry
 * point with the cursor on the call's '('. CONVERT and CAST read their own parentheses, because
 * their first part is a type and not an expression. Every other call reads its arguments through
 * Args and Argument, and then becomes GETDATE, a built-in from kBuiltins, or a routine call. Each
 * result is a Piece whose text flag tells later code how to read a '+'. Errors go through Fail,
 * and each caller returns an empty Piece once a step fails.
 */
#include "database/tsql/TSqlPlans.h"
#include "database/tsql/TSqlTranslator.h"

#include <QSet>

namespace kt::tsql {

namespace {

// The format goes between single quotes as it is. With no argument this gives strftime('%Y-%m-%d
// %H:%M:%S','now','localtime'), the local time as GETDATE reads.
QString LocalNow(const QString& format = QStringLiteral("%Y-%m-%d %H:%M:%S")) {
  return QStringLiteral("strftime('%1','now','localtime')").arg(format);
}

// Whether a function's result is text decides what a '+' next to it means.
enum class Result { Text, Number, LikeArgs };

// Built-ins with a direct SQLite counterpart. With a pattern the call takes exactly `arity`
// arguments, which fill %1, %2 ...; without one it keeps its name as written and any number
// of arguments.
struct Builtin {
  const char* name;
  const char* pattern;
  int arity;
  Result result;
};

// A LikeArgs result is text when any argument is text. CHARINDEX swaps its operands because instr
// takes the haystack first. RIGHT guards against a length of 0, since substr(s, -0) is substr(s,
// 0), the whole string.
const Builtin kBuiltins[] = {
    {"ISNULL", "IFNULL(%1, %2)", 2, Result::LikeArgs},
    // LEN does not count trailing blanks.
    {"LEN", "length(rtrim(%1))", 1, Result::Number},
    {"SUBSTRING", "substr(%1, %2, %3)", 3, Result::Text},
    {"LEFT", "substr(%1, 1, %2)", 2, Result::Text},
    {"RIGHT", "CASE WHEN (%2) > 0 THEN substr(%1, -(%2)) ELSE '' END", 2, Result::Text},
    {"CHARINDEX", "instr(%2, %1)", 2, Result::Number},
    {"LTRIM", nullptr, 0, Result::Text},
    {"RTRIM", nullptr, 0, Result::Text},
    {"UPPER", nullptr, 0, Result::Text},
    {"LOWER", nullptr, 0, Result::Text},
    {"REPLACE", nullptr, 0, Result::Text},
    {"COALESCE", nullptr, 0, Result::LikeArgs},
    {"MAX", nullptr, 0, Result::LikeArgs},
    {"MIN", nullptr, 0, Result::LikeArgs},
    {"SUM", nullptr, 0, Result::Number},
    {"COUNT", nullptr, 0, Result::Number},
    {"AVG", nullptr, 0, Result::Number},
    {"ABS", nullptr, 0, Result::Number},
    {"ROUND", nullptr, 0, Result::Number},
};

// One pass over the pattern, so that a '%' inside an argument is never taken for a placeholder.
QString Fill(const char* pattern, const std::vector<Arg>& args) {
  // The digit after '%' picks the argument counted from one, so %2 is args[1]. ArgCount has
  // already checked the count, so each index is in range.
  QString out;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
      out += args[size_t(p[1] - '1')].sql;
      ++p;
    } else {
      out += QLatin1Char(*p);
    }
  }
  return out;
}

}  // namespace

// One argument of a call, up to the ',' or ')' that ends it, which stays at the cursor.
Arg Translator::Argument() {
  // first and last span the raw tokens of the argument. IsGetDate reads that span again to see the
  // source as written rather than its translation.
  SeqInfo info;
  Arg a;
  a.first = pos_;
  a.sql = Sequence([](const Token& t) { return t.kind == Tk::Comma || t.kind == Tk::RParen; }, info)
              .trimmed();
  a.last = pos_;
  a.text = info.SingleText();
  return a;
}

// The arguments of a call, cursor on '('; translated one by one.
bool Translator::Args(std::vector<Arg>& args) {
  // "()" returns with args empty. After each argument the cursor is on ',' or ')', which is
  // consumed; the loop ends only at ')'.
  if (!Expect(Tk::LParen, "'('")) return false;
  if (PeekSig().kind == Tk::RParen) {
    TakeSpace();
    ++pos_;
    return true;
  }
  for (;;) {
    const Arg a = Argument();
    if (Failed()) return false;
    args.push_back(a);
    if (AtEnd()) {
      Fail(QStringLiteral("missing ')' at the end of a call"));
      return false;
    }
    const Tk k = Cur().kind;
    ++pos_;
    if (k == Tk::RParen) return true;
  }
}

// Only GETDATE, '(' and ')' may appear, with any whitespace between them. "GETDATE ( )" matches,
// and "GETDATE(0)" does not.
bool Translator::IsGetDate(const Arg& a) const {
  std::vector<const Token*> sig;
  for (size_t k = a.first; k < a.last; ++k)
    if (!IsSpace(t_[k])) sig.push_back(&t_[k]);
  return sig.size() == 3 && IsWord(*sig[0], "GETDATE") && sig[1]->kind == Tk::LParen &&
         sig[2]->kind == Tk::RParen;
}

bool Translator::ArgCount(const QString& name, const std::vector<Arg>& args, size_t count) {
  if (args.size() != count) {
    Fail(QStringLiteral("%1 with %2 arguments cannot be translated").arg(name).arg(args.size()));
    return false;
  }
  return true;
}

Piece Translator::Function(const QStringList& parts) {
  // A qualified name such as x.LEN skips CONVERT, CAST and the built-ins and always becomes a
  // routine call.
  const QString name = parts.last().toUpper();
  const bool qualified = parts.size() > 1;
  if (!qualified) {
    // These are checked before Args, which would read the type as an expression.
    if (name == QLatin1String("CONVERT")) return Convert();
    if (name == QLatin1String("CAST")) return Cast();
  }
  std::vector<Arg> args;
  if (!Args(args)) return {};
  if (qualified) return RoutineCall(parts.last(), args);
  if (name == QLatin1String("GETDATE")) {
    if (!ArgCount(name, args, 0)) return {};
    return {LocalNow(), false, false};
  }
  for (const Builtin& b : kBuiltins) {
    if (name != QLatin1String(b.name)) continue;
    QString sql;
    if (b.pattern) {
      if (!ArgCount(name, args, size_t(b.arity))) return {};
      sql = Fill(b.pattern, args);
    } else {
      QStringList list;
      for (const Arg& a : args) list << a.sql;
      // A built-in without a pattern keeps the name as it was written, in its original case,
      // followed by the translated arguments.
      sql = parts.last() + QLatin1Char('(') + list.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    bool text = b.result == Result::Text;
    // Example: MAX(name), with name read as text, gives a text result. COALESCE(qty, 0) with no
    // text argument gives a number.
    if (b.result == Result::LikeArgs)
      for (const Arg& a : args) text = text || a.text;
    return {sql, text, false};
  }
  return RoutineCall(parts.last(), args);
}

// Accepts NAME, NAME(MAX), NAME(n) and NAME(n, s). MAX leaves length empty, so VARCHAR(MAX) is
// converted without substr.
bool Translator::ParseType(Type& type) {
  TakeSpace();
  if (Cur().kind != Tk::Ident) {
    Fail(QStringLiteral("expected a type name near \"%1\"").arg(Cur().text));
    return false;
  }
  type.name = Cur().text.toUpper();
  ++pos_;
  // PeekSig looks past whitespace without consuming it, so a bare type name returns here with the
  // cursor right after the name.
  if (PeekSig().kind != Tk::LParen) return true;
  TakeSpace();
  ++pos_;
  TakeSpace();
  if (IsWord(Cur(), "MAX")) {
    ++pos_;
  } else if (Cur().kind == Tk::Num) {
    type.length = Cur().text;
    ++pos_;
    TakeSpace();
    if (Cur().kind == Tk::Comma) {
      ++pos_;
      TakeSpace();
      if (Cur().kind != Tk::Num) {
        Fail(QStringLiteral("expected a scale in the type %1").arg(type.name));
        return false;
      }
      type.scale = Cur().text;
      ++pos_;
    }
  } else {
    Fail(QStringLiteral("expected a length in the type %1").arg(type.name));
    return false;
  }
  return Expect(Tk::RParen, "')' after the type length");
}

// x converted to a type, as SQLite text.
Piece Translator::Converted(const Type& type, const QString& x) {
  // A type in none of these sets, DATETIME for one, fails below.
  static const QSet<QString> text = {"VARCHAR", "NVARCHAR"};
  static const QSet<QString> integer = {"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT"};
  static const QSet<QString> real = {"DECIMAL", "NUMERIC", "FLOAT", "REAL", "MONEY"};
  if (text.contains(type.name)) {
    // A float reads as the server writes it (450, 12.4), not as SQLite's CAST does (450.0).
    // That needs x three times; a costly x (a routine call) is evaluated once for all three.
    auto textOf = [](const QString& v) {
      // printf('%.15g') turns 450.0 into '450' and 12.4 into '12.4'.
      return QStringLiteral(
                 "CASE WHEN typeof(%1) = 'real' THEN printf('%.15g', %1) ELSE CAST(%1 AS TEXT) END")
          .arg(v);
    };
    // Both flags must hold before the value is bound once as KT_V in a WITH KT_ONCE(KT_V)
    // subquery. WorthEvaluatingOnce holds only when the expression contains a subquery and no
    // aggregate call.
    const QString cast =
        plans_ && WorthEvaluatingOnce(x)
            ? EvaluatedOnce(x, QStringLiteral("KT_V"), textOf(QStringLiteral("KT_V")))
            : textOf(x);
    if (type.length.isEmpty()) return {cast, true, false};
    // VARCHAR(10) cuts the text with substr(cast, 1, 10).
    return {QStringLiteral("substr(%1, 1, %2)").arg(cast, type.length), true, false};
  }
  if (integer.contains(type.name))
    return {QStringLiteral("CAST(%1 AS INTEGER)").arg(x), false, false};
  if (real.contains(type.name)) {
    const QString cast = QStringLiteral("CAST(%1 AS REAL)").arg(x);
    if (type.scale.isEmpty()) return {cast, false, false};
    // A scale is only parsed after a length, so DECIMAL(10,2) gives round(CAST(x AS REAL), 2) and
    // DECIMAL(10) gives just the CAST.
    return {QStringLiteral("round(%1, %2)").arg(cast, type.scale), false, false};
  }
  Fail(QStringLiteral("conversion to %1 cannot be translated").arg(type.name));
  return {};
}

// CONVERT(type, x [, style])
Piece Translator::Convert() {
  if (!Expect(Tk::LParen, "'(' after CONVERT")) return {};
  Type type;
  if (!ParseType(type) || !Expect(Tk::Comma, "',' after the CONVERT type")) return {};
  const Arg x = Argument();
  if (Failed()) return {};
  QString style;
  TakeSpace();
  if (Cur().kind == Tk::Comma) {
    ++pos_;
    TakeSpace();
    // Only a numeric literal is taken as a style.
    if (Cur().kind != Tk::Num) {
      Fail(QStringLiteral("CONVERT style \"%1\" cannot be translated").arg(Cur().text));
      return {};
    }
    style = Cur().text;
    ++pos_;
  }
  if (!Expect(Tk::RParen, "')' at the end of CONVERT")) return {};
  const bool now = IsGetDate(x);
  // With no style the plain conversion applies. GETDATE() there is rejected, because no format
  // would be known.
  if (style.isEmpty()) {
    if (now) {
      Fail(QStringLiteral("CONVERT of GETDATE() without a style cannot be translated"));
      return {};
    }
    return Converted(type, x.sql);
  }
  // A time written as text in style 120 or 121 (a roll's weigh time): the column holds that text.
  if (type.name == QLatin1String("DATETIME") && !now &&
      (style == QLatin1String("120") || style == QLatin1String("121")))
    return {QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', %1)").arg(x.sql), true, false};
  // Apart from the DATETIME case above, a style is honoured only when converting to text.
  if (type.name != QLatin1String("VARCHAR") && type.name != QLatin1String("NVARCHAR")) {
    Fail(QStringLiteral("CONVERT to %1 with style %2 cannot be translated").arg(type.name, style));
    return {};
  }
  // Date styles the terminal's statements use; a date column holds ISO text already.
  struct Style {
    const char* code;
    const char* format;
    int width;
  };
  // width is the length of the formatted output. Style 121 gives 23 because %f writes seconds as
  // SS.SSS.
  static const Style styles[] = {{"120", "%Y-%m-%d %H:%M:%S", 19},
                                 {"121", "%Y-%m-%d %H:%M:%f", 23},
                                 {"23", "%Y-%m-%d", 10},
                                 {"111", "%Y/%m/%d", 10},
                                 {"112", "%Y%m%d", 8},
                                 {"108", "%H:%M:%S", 8},
                                 {"102", "%Y.%m.%d", 10}};
  const Style* found = nullptr;
  for (const Style& st : styles)
    if (style == QLatin1String(st.code)) found = &st;
  if (!found) {
    Fail(QStringLiteral("CONVERT style %1 cannot be translated").arg(style));
    return {};
  }
  const QString format = QLatin1String(found->format);
  // GETDATE() formats the local clock. Any other argument is formatted from the value it gives.
  const QString value =
      now ? LocalNow(format) : QStringLiteral("strftime('%1', %2)").arg(format, x.sql);
  // With no length the text is taken as 30 wide. Example: CONVERT(VARCHAR(10), d, 120) has 10 <
  // 19, so it becomes substr(strftime(...), 1, 10), the date alone.
  const int length = type.length.isEmpty() ? 30 : type.length.toInt();
  if (length >= found->width) return {value, true, false};
  return {QStringLiteral("substr(%1, 1, %2)").arg(value, QString::number(length)), true, false};
}

// CAST(x AS type)
Piece Translator::Cast() {
  if (!Expect(Tk::LParen, "'(' after CAST")) return {};
  SeqInfo info;
  // The cast operand runs up to AS or ')'. Reaching ')' first means there was no AS, which fails
  // below.
  const QString x =
      Sequence([](const Token& t) { return IsWord(t, "AS") || t.kind == Tk::RParen; }, info)
          .trimmed();
  if (Failed()) return {};
  if (!IsWord(Cur(), "AS")) {
    Fail(QStringLiteral("CAST without AS"));
    return {};
  }
  ++pos_;
  Type type;
  if (!ParseType(type) || !Expect(Tk::RParen, "')' at the end of CAST")) return {};
  return Converted(type, x);
}

}  // namespace kt::tsql
