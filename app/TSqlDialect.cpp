/*
 * Translates a single T-SQL statement into SQLite SQL. Tokenize turns the text into tokens, and
 * Translator walks them with one cursor, rebuilding the output from the token text, including the
 * whitespace and comments it passes. Sequence handles the clause level; Chain, Operand and Primary
 * parse expressions just far enough to mark each piece as text or not, so that a '+' involving
 * text becomes '||'. Name, Function, Convert and Cast rewrite names and built-in functions, while
 * EXEC and calls of plant functions are replaced by the stored routine's body fetched through the
 * RoutineLookup. The first error stops the walk, and the Translation then carries that message
 * with ok false.
 */
#include "app/TSqlDialect.h"

#include <QSet>
#include <vector>

// The translation walks a token list, never the raw text, so nothing inside a string literal is
// ever rewritten. Expressions are parsed just far enough to know where an operand of '+' starts
// and ends and whether it is text: T-SQL uses '+' for both sums and concatenation, SQLite only
// for sums.

namespace kt {

namespace {

// Space and Comment are both treated as whitespace by the cursor, so comments pass into the output
// like blanks do.
enum class Tk { Space, Comment, Str, Num, Ident, QIdent, Var, LParen, RParen, Comma, Dot, Semi, Op };

struct Token {
  Tk kind;
  QString text;
};

// '#' may start a name, so a temporary table such as #T is read as one identifier.
bool IsIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#'); }
// '@' is allowed inside a name here, but the identifier loop below stops at '@', so only variables
// (for example @@ROWCOUNT) take it in.
bool IsIdentChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') ||
         c == QLatin1Char('$') || c == QLatin1Char('@');
}

// Fails on an unterminated comment, string, [name] or "name", or on a character no rule covers; in
// that case `error` is set and `out` may hold a partial list.
bool Tokenize(const QString& s, std::vector<Token>& out, QString& error) {
  const int n = s.size();
  int i = 0;
  // Yields a null QChar past the end, so lookahead by one or two characters needs no bounds check.
  auto at = [&](int k) { return k < n ? s[k] : QChar(); };
  while (i < n) {
    const QChar c = s[i];
    const int start = i;
    if (c.isSpace()) {
      while (i < n && s[i].isSpace()) ++i;
      out.push_back({Tk::Space, s.mid(start, i - start)});
    } else if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
      while (i < n && s[i] != QLatin1Char('\n')) ++i;
      out.push_back({Tk::Comment, s.mid(start, i - start)});
    } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
      const int end = s.indexOf(QLatin1String("*/"), i + 2);
      if (end < 0) {
        error = QStringLiteral("unterminated comment /* in the statement");
        return false;
      }
      i = end + 2;
      out.push_back({Tk::Comment, s.mid(start, i - start)});
    } else if (c == QLatin1Char('\'') ||
               ((c == QLatin1Char('N') || c == QLatin1Char('n')) && at(i + 1) == QLatin1Char('\''))) {
      // N'...' is a Unicode literal in T-SQL; SQLite text is Unicode anyway.
      const int quote = c == QLatin1Char('\'') ? i : i + 1;
      int k = quote + 1;
      bool closed = false;
      while (k < n) {
        if (s[k] == QLatin1Char('\'')) {
          // A doubled apostrophe stays in the literal and in the token text as written, so 'it''s'
          // is one Str token.
          if (at(k + 1) == QLatin1Char('\'')) {
            k += 2;
            continue;
          }
          closed = true;
          break;
        }
        ++k;
      }
      if (!closed) {
        error = QStringLiteral("unterminated string literal in the statement");
        return false;
      }
      i = k + 1;
      out.push_back({Tk::Str, s.mid(quote, i - quote)});
    } else if (c == QLatin1Char('[')) {
      // Turns [name] into a double-quoted name: "]]" becomes "]", and every '"' is doubled for
      // SQLite, so [a]]b"c] gives "a]b""c".
      QString name;
      int k = i + 1;
      bool closed = false;
      while (k < n) {
        if (s[k] == QLatin1Char(']')) {
          if (at(k + 1) == QLatin1Char(']')) {
            name += QLatin1Char(']');
            k += 2;
            continue;
          }
          closed = true;
          break;
        }
        name += s[k++];
      }
      if (!closed) {
        error = QStringLiteral("unterminated [name] in the statement");
        return false;
      }
      i = k + 1;
      name.replace(QLatin1Char('"'), QLatin1String("\"\""));
      out.push_back({Tk::QIdent, QLatin1Char('"') + name + QLatin1Char('"')});
    } else if (c == QLatin1Char('"')) {
      const int end = s.indexOf(QLatin1Char('"'), i + 1);
      if (end < 0) {
        error = QStringLiteral("unterminated \"name\" in the statement");
        return false;
      }
      i = end + 1;
      out.push_back({Tk::QIdent, s.mid(start, i - start)});
    } else if (c.isDigit() || (c == QLatin1Char('.') && at(i + 1).isDigit())) {
      while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.'))) ++i;
      if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int k = i + 1;
        if (at(k) == QLatin1Char('+') || at(k) == QLatin1Char('-')) ++k;
        if (at(k).isDigit()) {
          i = k;
          while (i < n && s[i].isDigit()) ++i;
        }
      }
      out.push_back({Tk::Num, s.mid(start, i - start)});
    } else if (c == QLatin1Char('@')) {
      ++i;
      while (i < n && IsIdentChar(s[i])) ++i;
      out.push_back({Tk::Var, s.mid(start, i - start)});
    } else if (IsIdentStart(c)) {
      while (i < n && IsIdentChar(s[i]) && s[i] != QLatin1Char('@')) ++i;
      out.push_back({Tk::Ident, s.mid(start, i - start)});
    } else if (c == QLatin1Char('(')) {
      out.push_back({Tk::LParen, QStringLiteral("(")}), ++i;
    } else if (c == QLatin1Char(')')) {
      out.push_back({Tk::RParen, QStringLiteral(")")}), ++i;
    } else if (c == QLatin1Char(',')) {
      out.push_back({Tk::Comma, QStringLiteral(",")}), ++i;
    } else if (c == QLatin1Char('.')) {
      out.push_back({Tk::Dot, QStringLiteral(".")}), ++i;
    } else if (c == QLatin1Char(';')) {
      out.push_back({Tk::Semi, QStringLiteral(";")}), ++i;
    } else {
      // Two-character operators are tried first, so "<=" is not split into '<' and '='. "||" is
      // read as a token here so it can be rejected later.
      static const QStringList twoChar = {QStringLiteral("<>"), QStringLiteral("<="),
                                          QStringLiteral(">="), QStringLiteral("!="),
                                          QStringLiteral("!<"), QStringLiteral("!>"),
                                          QStringLiteral("||")};
      const QString two = s.mid(i, 2);
      if (twoChar.contains(two)) {
        out.push_back({Tk::Op, two});
        i += 2;
      } else if (QStringLiteral("=<>+-*/%&|^~").contains(c)) {
        out.push_back({Tk::Op, QString(c)});
        ++i;
      } else {
        error = QStringLiteral("unexpected character '%1' in the statement").arg(c);
        return false;
      }
    }
  }
  return true;
}

// Words that end an operand; LEFT and RIGHT are functions only when a '(' follows.
const QSet<QString>& Keywords() {
  static const QSet<QString> words = {
      "SELECT", "FROM",   "WHERE", "AND",    "OR",     "NOT",     "AS",     "ON",     "JOIN",
      "INNER",  "OUTER",  "LEFT",  "RIGHT",  "FULL",   "CROSS",   "GROUP",  "BY",     "ORDER",
      "HAVING", "UNION",  "ALL",   "DISTINCT", "TOP",  "INSERT",  "INTO",   "VALUES", "UPDATE",
      "SET",    "DELETE", "WHEN",  "THEN",   "ELSE",   "END",     "IS",     "IN",     "LIKE",
      "BETWEEN", "EXISTS", "ASC",  "DESC",   "WITH",   "EXEC",    "EXECUTE", "ESCAPE", "DECLARE",
      "IF",     "BEGIN",  "WHILE", "RETURN", "GOTO",   "PRINT",   "OUTPUT", "APPLY",  "PIVOT",
      "UNPIVOT", "MERGE", "EXCEPT", "INTERSECT", "COLLATE", "OVER"};
  return words;
}

// Statements that SQLite cannot run in any rewritten form: named, never silently dropped.
const QSet<QString>& Unsupported() {
  static const QSet<QString> words = {"DECLARE", "IF",    "BEGIN",  "WHILE",   "RETURN", "GOTO",
                                      "PRINT",   "OUTPUT", "APPLY", "PIVOT",   "UNPIVOT", "MERGE",
                                      "OVER",    "COLLATE", "EXEC", "EXECUTE"};
  return words;
}

// Columns of the plant database that hold text: a '+' next to one of them joins texts.
const QSet<QString>& TextColumns() {
  static const QSet<QString> names = {
      "JOB_DATE",  "MACH_CODE", "DAY_GUBUN", "ROLL_NUM",   "LOT_NO",     "IPT_CODE",  "MANAGER",
      "PASS_COM",  "INS_SCODE", "PO_NO",     "COM_CODE",   "SMP_NO",     "BODY_GUBUN", "HIDE_YN",
      "WORK_ID",   "STYLE_NO",  "IS_MAKE",   "MAKE_DATE",  "WS_NAME",    "BUY_CODE",  "DIV_CODE",
      "TG_CODE",   "TG_NAME",   "GUBUN_NAME", "DEPT_CODE", "EMP_CODE",   "EMP_KNAME", "TEAM_CODE",
      "USE_OX",    "CODE",      "SNAME",     "SELL_COM",   "TRANS_GUBUN", "CLASS_CODE",
      "CLASS_NAME", "UPMUGU_CODE", "BULRU_CODE", "BUY_NAME", "MACH_NAME", "FT_CODE",  "USE_YN",
      "ORDER_DATE", "ORDER_ID",  "MACH_STATUS", "DNNAME"};
  return names;
}

// Local time through strftime. Convert passes its own format for the date styles, and '%f' adds
// seconds with fractions for style 121.
QString LocalNow(const QString& format = QStringLiteral("%Y-%m-%d %H:%M:%S")) {
  return QStringLiteral("strftime('%1','now','localtime')").arg(format);
}

// `text` decides whether a '+' next to this piece becomes '||'; `compound` decides whether it
// needs parentheses inside a text chain.
struct Piece {
  QString sql;
  bool text = false;
  bool compound = false;  // holds a binary operator at its top level
};

// A parent uses this to decide whether a parenthesised group or call argument is text: only when
// it holds exactly one chain and nothing else.
struct SeqInfo {
  struct Chain {
    QString after;  // the keyword right before the chain (THEN, ELSE, ...), upper case
    bool text;
  };
  std::vector<Chain> chains;
  bool other = false;  // anything but chains at this level (keywords, commas, ...)
};

// Used once per statement: pos_ is the cursor into t_, and error_ keeps the first failure.
class Translator {
 public:
  Translator(std::vector<Token> tokens, const RoutineLookup& routines)
      : t_(std::move(tokens)), routines_(routines) {}

  // A leading SET NOCOUNT ON is dropped first, so "SET NOCOUNT ON; SELECT ..." reaches the SELECT,
  // while any other SET at the front is rejected.
  Translation Run() {
    Translation result;
    DropNoCount();
    if (IsWord(PeekSig(), "SET")) {
      // Only UPDATE ... SET reaches SQLite; session options have no counterpart there.
      Fail(QStringLiteral("SET %1 cannot be translated").arg(PeekSig(1).text.toUpper()));
    } else if (IsWord(PeekSig(), "EXEC") || IsWord(PeekSig(), "EXECUTE")) {
      TakeSpace();
      result.sql = Exec();
    } else if (!Failed()) {
      SeqInfo info;
      // The stop condition never holds, so the sequence runs to the end of the tokens, and
      // topLevel allows one final ';'.
      result.sql = Sequence([](const Token&) { return false; }, info, true);
    }
    if (Failed()) {
      result.error = error_;
      return result;
    }
    result.ok = true;
    return result;
  }

 private:
  // ---- token access ---------------------------------------------------------------------
  bool AtEnd() const { return pos_ >= t_.size(); }
  const Token& Cur() const {
    // Past the end, this returns an empty Space token, so code that compares kinds after the end
    // sees whitespace and not a stray token.
    static const Token end{Tk::Space, QString()};
    return AtEnd() ? end : t_[pos_];
  }
  static bool IsSpace(const Token& t) { return t.kind == Tk::Space || t.kind == Tk::Comment; }
  static bool IsWord(const Token& t, const char* word) {
    return t.kind == Tk::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
  }
  static bool IsOp(const Token& t, const char* op) {
    return t.kind == Tk::Op && t.text == QLatin1String(op);
  }
  static bool IsKeyword(const Token& t) {
    return t.kind == Tk::Ident && Keywords().contains(t.text.toUpper());
  }
  // Whitespace and comments at the cursor, consumed.
  QString TakeSpace() {
    QString out;
    while (!AtEnd() && IsSpace(t_[pos_])) out += t_[pos_++].text;
    return out;
  }
  // The next significant token after the cursor's whitespace, without moving.
  const Token& PeekSig(size_t skip = 0) const {
    static const Token end{Tk::Space, QString()};
    size_t k = pos_;
    for (;;) {
      while (k < t_.size() && IsSpace(t_[k])) ++k;
      if (k >= t_.size()) return end;
      if (skip == 0) return t_[k];
      --skip;
      ++k;
    }
  }
  bool Failed() const { return !error_.isEmpty(); }
  void Fail(const QString& message) {
    // Later failures leave the first message in place, so the error names the cause and not its
    // consequences.
    if (error_.isEmpty()) error_ = message;
  }
  // Skips whitespace, then consumes one token of the given kind; otherwise it fails with the text
  // found there.
  bool Expect(Tk kind, const char* what) {
    TakeSpace();
    if (AtEnd() || t_[pos_].kind != kind) {
      Fail(QStringLiteral("expected %1 near \"%2\"").arg(QLatin1String(what), Cur().text));
      return false;
    }
    ++pos_;
    return true;
  }

  // ---- statement level --------------------------------------------------------------------
  // SET NOCOUNT ON only silences row counts on the server; SQLite has none to silence.
  void DropNoCount() {
    for (;;) {
      const size_t save = pos_;
      TakeSpace();
      // Each `TakeSpace(), ++pos_` step skips SET, NOCOUNT and ON in turn, then an optional ';';
      // the loop drops repeated prefixes as well.
      if (IsWord(Cur(), "SET") && IsWord(PeekSig(1), "NOCOUNT") && IsWord(PeekSig(2), "ON")) {
        ++pos_;
        TakeSpace(), ++pos_;
        TakeSpace(), ++pos_;
        if (PeekSig().kind == Tk::Semi) TakeSpace(), ++pos_;
        continue;
      }
      // Restoring the cursor puts the whitespace back, so it is copied into the output by whoever
      // reads next.
      pos_ = save;
      return;
    }
  }

  // EXEC proc 'a', 'b', 3: the stored routine's body with each parameter replaced by the
  // literal as written (apostrophes stay doubled).
  QString Exec() {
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
        // A trailing comma, as in EXEC P 'a', with nothing after it, is an error and not an empty
        // argument.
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
    // At most one ';' may follow, and after it only whitespace.
    if (!AtEnd()) {
      ++pos_;  // ';'
      TakeSpace();
      if (!AtEnd()) {
        Fail(QStringLiteral("more than one statement in one text cannot be translated"));
        return {};
      }
    }
    // The routine is looked up by the last part of its name, so dbo.P and P find the same routine.
    const auto routine = Lookup(name.last(), "PROCEDURE");
    if (!routine) return {};
    return Substitute(*routine, args, false);
  }

  // A missing lookup function counts as "not defined". The kind is compared without regard to
  // case, so calling a procedure as a function fails with "X is a procedure, not a function".
  std::optional<StoredRoutine> Lookup(const QString& name, const char* kind) {
    std::optional<StoredRoutine> r;
    if (routines_) r = routines_(name);
    const bool proc = QLatin1String(kind) == QLatin1String("PROCEDURE");
    if (!r) {
      Fail(QStringLiteral("%1 %2 is not defined in the embedded database")
               .arg(proc ? QStringLiteral("stored procedure") : QStringLiteral("function"), name));
      return std::nullopt;
    }
    if (r->kind.compare(QLatin1String(kind), Qt::CaseInsensitive) != 0) {
      Fail(QStringLiteral("%1 is a %2, not a %3").arg(name, r->kind.toLower(),
                                                      QString::fromLatin1(kind).toLower()));
      return std::nullopt;
    }
    return r;
  }

  // The routine body with each @parameter replaced; a parameter the call does not supply or an
  // argument without a parameter is an error, as it would be on the server.
  QString Substitute(const StoredRoutine& r, const QStringList& args, bool parenthesize) {
    // The argument count must match the parameter count exactly; the code supplies no parameter
    // defaults.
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
    // The body is copied token by token as stored, without a translation of its own; only Var
    // tokens are replaced.
    for (const Token& tok : body) {
      if (tok.kind != Tk::Var) {
        out += tok.text;
        continue;
      }
      int index = -1;
      // Parameter names match without regard to case, and if a name appears twice the later
      // position is used.
      for (int p = 0; p < r.params.size(); ++p)
        if (r.params[p].compare(tok.text, Qt::CaseInsensitive) == 0) index = p;
      if (index < 0) {
        Fail(QStringLiteral("body of %1 uses %2, which is not one of its parameters")
                 .arg(r.name, tok.text));
        return {};
      }
      // Functions wrap each argument in parentheses, so a body "@x * 2" called with 1 + 1 gives (1
      // + 1) * 2 and not 1 + 1 * 2.
      out += parenthesize ? QLatin1Char('(') + args[index] + QLatin1Char(')') : args[index];
    }
    // Trimming and dropping trailing ';' let the body sit inside the parentheses of a scalar
    // subquery.
    out = out.trimmed();
    while (out.endsWith(QLatin1Char(';'))) out.chop(1);
    return out;
  }

  // ---- sequences of clauses -------------------------------------------------------------------
  // Translates tokens up to (not including) a significant token for which stop() holds.
  template <typename Stop>
  QString Sequence(Stop stop, SeqInfo& info, bool topLevel = false) {
    QString out;
    // The last keyword, comma or operator seen, upper-cased; it is cleared after each operand or
    // table, and it tells table positions and THEN/ELSE results apart.
    QString lastKeyword;
    // The TOP count of this level's SELECT, appended as LIMIT once the level ends.
    QString limit;
    while (!Failed()) {
      out += TakeSpace();
      if (AtEnd() || stop(Cur())) break;
      const Token& tok = Cur();
      const QString upper = tok.kind == Tk::Ident ? tok.text.toUpper() : QString();
      // Right after INTO, FROM, JOIN or UPDATE, a name is a table, so a '(' after it is not read
      // as a function call.
      if ((tok.kind == Tk::Ident || tok.kind == Tk::QIdent) && !IsKeyword(tok) &&
          (lastKeyword == QLatin1String("INTO") || lastKeyword == QLatin1String("FROM") ||
           lastKeyword == QLatin1String("JOIN") || lastKeyword == QLatin1String("UPDATE"))) {
        // A table: a '(' after it opens the column list of INSERT INTO or a table hint, never
        // a function call.
        info.other = true;
        out += Table();
        lastKeyword.clear();
        continue;
      }
      if (StartsPrimary()) {
        const Piece p = Chain();
        // The preceding keyword is kept with each chain so that Case can tell THEN and ELSE
        // results from WHEN conditions.
        info.chains.push_back({lastKeyword, p.text});
        out += p.sql;
        lastKeyword.clear();
        continue;
      }
      info.other = true;
      if (tok.kind == Tk::Ident) {
        // SET NOCOUNT ON is dropped here as well; SET NOCOUNT OFF leaves the cursor in place and
        // fails.
        if (upper == QLatin1String("SET") && IsWord(PeekSig(1), "NOCOUNT")) {
          const size_t save = pos_;
          DropNoCount();
          if (pos_ == save) Fail(QStringLiteral("SET NOCOUNT without ON cannot be translated"));
          continue;
        }
        // WITH followed by '(' is accepted only as a table hint; any other WITH, such as a common
        // table expression, fails below.
        if (upper == QLatin1String("WITH") && PeekSig(1).kind == Tk::LParen) {
          ++pos_;
          TakeSpace();
          if (!TableHint()) Fail(QStringLiteral("WITH ( ... ) cannot be translated"));
          continue;
        }
        if (Unsupported().contains(upper) || upper == QLatin1String("WITH")) {
          Fail(QStringLiteral("%1 cannot be translated for the embedded database").arg(upper));
          break;
        }
        if (upper == QLatin1String("END")) {
          Fail(QStringLiteral("END without CASE"));
          break;
        }
        out += tok.text;
        ++pos_;
        lastKeyword = upper;
        // DISTINCT or ALL is copied before TOP is looked for, so "SELECT DISTINCT TOP 5" is
        // accepted.
        if (upper == QLatin1String("SELECT")) {
          if (IsWord(PeekSig(), "DISTINCT") || IsWord(PeekSig(), "ALL")) {
            out += TakeSpace() + Cur().text;
            ++pos_;
          }
          if (IsWord(PeekSig(), "TOP")) {
            // One LIMIT per level: a second TOP at the same level, as in the second SELECT of a
            // UNION, fails. A subquery in parentheses has a Sequence of its own and keeps its own
            // TOP.
            if (!limit.isEmpty()) {
              Fail(QStringLiteral("TOP in more than one SELECT of one query cannot be translated"));
              break;
            }
            limit = Top();
          }
        }
        continue;
      }
      switch (tok.kind) {
        case Tk::Comma:
          out += tok.text;
          ++pos_;
          lastKeyword = QStringLiteral(",");
          continue;
        case Tk::Op:
          // These operators have no translation here. The `break` leaves only the switch; the
          // `break` after it leaves the loop.
          if (tok.text == QLatin1String("!<") || tok.text == QLatin1String("!>") ||
              tok.text == QLatin1String("^") || tok.text == QLatin1String("&") ||
              tok.text == QLatin1String("|") || tok.text == QLatin1String("||")) {
            Fail(QStringLiteral("operator %1 cannot be translated").arg(tok.text));
            break;
          }
          out += tok.text;  // comparisons, and '*' of SELECT * and COUNT(*)
          ++pos_;
          lastKeyword = tok.text;
          continue;
        case Tk::Semi: {
          ++pos_;
          TakeSpace();
          // A ';' is accepted only at the top level and only as the statement's last token.
          if (!AtEnd() || !topLevel)
            Fail(QStringLiteral("more than one statement in one text cannot be translated"));
          continue;
        }
        case Tk::RParen:
          Fail(QStringLiteral("unbalanced ')' in the statement"));
          break;
        case Tk::Var:
          Fail(QStringLiteral("variable %1 cannot be translated").arg(tok.text));
          break;
        default:
          Fail(QStringLiteral("unexpected \"%1\" in the statement").arg(tok.text));
          break;
      }
      break;
    }
    // LIMIT goes before the trailing whitespace: "SELECT TOP 5 A FROM T " becomes "SELECT A FROM T
    // LIMIT 5 ".
    if (!limit.isEmpty()) {
      int keep = out.size();
      while (keep > 0 && out[keep - 1].isSpace()) --keep;
      out.insert(keep, QStringLiteral(" LIMIT ") + limit);
    }
    return out;
  }

  // TOP n / TOP (n) right after SELECT; becomes LIMIT n at the end of that query.
  QString Top() {
    TakeSpace();
    ++pos_;  // TOP
    TakeSpace();
    bool paren = false;
    if (Cur().kind == Tk::LParen) {
      paren = true;
      ++pos_;
      TakeSpace();
    }
    if (Cur().kind != Tk::Num) {
      Fail(QStringLiteral("TOP without a plain number cannot be translated"));
      return {};
    }
    const QString n = Cur().text;
    ++pos_;
    if (paren && !Expect(Tk::RParen, "')' after TOP (n")) return {};
    if (IsWord(PeekSig(), "PERCENT") || (IsWord(PeekSig(), "WITH") && IsWord(PeekSig(1), "TIES")))
      Fail(QStringLiteral("TOP ... %1 cannot be translated").arg(PeekSig().text.toUpper()));
    return n;
  }

  // Cursor on '(' of a table hint: (NOLOCK), (NOLOCK, READUNCOMMITTED) ... dropped, since
  // SQLite readers never block. Returns false (cursor unchanged) when it is no hint.
  bool TableHint() {
    static const QSet<QString> hints = {"NOLOCK", "READUNCOMMITTED", "READPAST", "ROWLOCK",
                                        "UPDLOCK", "HOLDLOCK", "NOWAIT"};
    const size_t save = pos_;
    if (Cur().kind != Tk::LParen) return false;
    ++pos_;
    for (;;) {
      TakeSpace();
      if (Cur().kind != Tk::Ident || !hints.contains(Cur().text.toUpper())) break;
      ++pos_;
      TakeSpace();
      if (Cur().kind == Tk::Comma) {
        ++pos_;
        continue;
      }
      if (Cur().kind == Tk::RParen) {
        ++pos_;
        return true;
      }
      break;
    }
    pos_ = save;
    return false;
  }

  // ---- expressions -------------------------------------------------------------------------
  bool StartsPrimary() const {
    const Token& tok = Cur();
    switch (tok.kind) {
      case Tk::Str:
      case Tk::Num:
      case Tk::QIdent:
      case Tk::LParen:
      case Tk::Var:
        return true;
      case Tk::Op:
        return tok.text == QLatin1String("-") || tok.text == QLatin1String("+") ||
               tok.text == QLatin1String("~");
      case Tk::Ident: {
        if (IsWord(tok, "CASE") || IsWord(tok, "NULL")) return true;
        if ((IsWord(tok, "LEFT") || IsWord(tok, "RIGHT")) && PeekSig(1).kind == Tk::LParen)
          return true;
        return !IsKeyword(tok);
      }
      default:
        return false;
    }
  }

  // operand { (+|-) operand }: where any operand is text, every '+' joins texts.
  Piece Chain() {
    std::vector<Piece> operands{Operand()};
    QStringList ops, gaps;  // gaps: whitespace before and after each operator
    while (!Failed()) {
      const size_t save = pos_;
      const QString before = TakeSpace();
      if (!(IsOp(Cur(), "+") || IsOp(Cur(), "-"))) {
        pos_ = save;
        break;
      }
      ops << Cur().text;
      ++pos_;
      gaps << before << TakeSpace();
      operands.push_back(Operand());
    }
    Piece result;
    // A single operand is passed through unchanged, keeping its own text and compound flags.
    if (operands.size() == 1) return operands.front();
    result.compound = true;
    for (const Piece& p : operands) result.text = result.text || p.text;
    for (size_t k = 0; k < operands.size(); ++k) {
      const Piece& p = operands[k];
      if (k > 0) {
        const QString& op = ops[int(k - 1)];
        QString joined = op;
        if (result.text) {
          if (op == QLatin1String("-")) {
            Fail(QStringLiteral("'-' between text values cannot be translated"));
            return result;
          }
          joined = QStringLiteral("||");
        }
        // Each operator keeps the whitespace that stood before and after it.
        result.sql += gaps[int(2 * (k - 1))] + joined + gaps[int(2 * (k - 1) + 1)];
      }
      // SQLite binds || tighter than * and /, T-SQL binds + looser: keep T-SQL's grouping.
      result.sql += (result.text && p.compound) ? QLatin1Char('(') + p.sql + QLatin1Char(')') : p.sql;
    }
    return result;
  }

  // primary { (*|/|%) primary }
  Piece Operand() {
    Piece result = Primary();
    while (!Failed()) {
      const size_t save = pos_;
      const QString before = TakeSpace();
      if (!(IsOp(Cur(), "*") || IsOp(Cur(), "/") || IsOp(Cur(), "%"))) {
        pos_ = save;
        break;
      }
      const QString op = Cur().text;
      ++pos_;
      const QString after = TakeSpace();
      const Piece next = Primary();
      result.sql += before + op + after + next.sql;
      result.text = false;
      result.compound = true;
    }
    return result;
  }

  Piece Primary() {
    TakeSpace();
    if (AtEnd()) {
      Fail(QStringLiteral("the statement ends in the middle of an expression"));
      return {};
    }
    const Token tok = Cur();
    switch (tok.kind) {
      case Tk::Str:
        ++pos_;
        // A string literal is text and is not compound.
        return {tok.text, true, false};
      case Tk::Num:
        ++pos_;
        return {tok.text, false, false};
      case Tk::Var:
        Fail(QStringLiteral("variable %1 cannot be translated").arg(tok.text));
        return {};
      case Tk::Op:
        if (tok.text == QLatin1String("-") || tok.text == QLatin1String("+") ||
            tok.text == QLatin1String("~")) {
          ++pos_;
          const QString space = TakeSpace();
          const Piece inner = Primary();
          // A unary sign or '~' gives a number, even when applied to text.
          return {tok.text + space + inner.sql, false, false};
        }
        break;
      case Tk::LParen: {
        // A table hint where an expression is expected is consumed and yields an empty piece.
        if (TableHint()) return {};
        ++pos_;
        SeqInfo info;
        const QString inner =
            Sequence([](const Token& t) { return t.kind == Tk::RParen; }, info);
        if (!Expect(Tk::RParen, "')'")) return {};
        // Example: ('a' + B) is text; (1, 'a') is not, because its comma counts as something other
        // than a chain.
        const bool text = !info.other && info.chains.size() == 1 && info.chains.front().text;
        return {QLatin1Char('(') + inner + QLatin1Char(')'), text, false};
      }
      case Tk::QIdent:
      case Tk::Ident:
        if (IsWord(tok, "CASE")) return Case();
        if (IsWord(tok, "NULL")) {
          ++pos_;
          return {tok.text, false, false};
        }
        // Keywords other than LEFT and RIGHT cannot start an expression and fall through to the
        // error below.
        if (tok.kind == Tk::Ident && IsKeyword(tok) && !IsWord(tok, "LEFT") &&
            !IsWord(tok, "RIGHT"))
          break;
        return Name();
      default:
        break;
    }
    Fail(QStringLiteral("unexpected \"%1\" in an expression").arg(tok.text));
    return {};
  }

  // The result is text when any THEN or ELSE result is a text chain; WHEN conditions are left out.
  // CASE WHEN A = 1 THEN 'x' ELSE B END is text.
  Piece Case() {
    ++pos_;  // CASE
    SeqInfo info;
    const QString inner = Sequence([](const Token& t) { return IsWord(t, "END"); }, info);
    if (Failed()) return {};
    if (!IsWord(Cur(), "END")) {
      Fail(QStringLiteral("CASE without END"));
      return {};
    }
    const QString end = Cur().text;
    ++pos_;
    bool text = false;
    for (const auto& c : info.chains)
      if (c.after == QLatin1String("THEN") || c.after == QLatin1String("ELSE")) text = text || c.text;
    // "CASE" is written in upper case, while END keeps the case it was written in.
    return {QStringLiteral("CASE") + inner + end, text, false};
  }

  // ident { . ident }: a column, a table, or with '(' a function.
  bool NameParts(QStringList& parts) {
    for (;;) {
      const Token& tok = Cur();
      if (tok.kind != Tk::Ident && tok.kind != Tk::QIdent) {
        Fail(QStringLiteral("expected a name near \"%1\"").arg(tok.text));
        return false;
      }
      parts << tok.text;
      ++pos_;
      // The dot is checked with Cur, not PeekSig, so no whitespace may stand around it. A '*'
      // after a dot, as in T.*, ends the name.
      if (Cur().kind != Tk::Dot) return true;
      ++pos_;
      if (IsOp(Cur(), "*")) {
        parts << QStringLiteral("*");
        ++pos_;
        return true;
      }
    }
  }

  // Drops a dbo part and any table hint after the name: dbo.MK_BUYER (NOLOCK) becomes MK_BUYER.
  QString Table() {
    QStringList parts;
    if (!NameParts(parts)) return {};
    DropDbo(parts);
    const size_t save = pos_;
    TakeSpace();
    if (!TableHint()) pos_ = save;
    return parts.join(QLatin1Char('.'));
  }

  // Removes the second-to-last part only when it is dbo, so DB.dbo.T becomes DB.T.
  static void DropDbo(QStringList& parts) {
    if (parts.size() >= 2 &&
        parts[parts.size() - 2].compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0)
      parts.removeAt(parts.size() - 2);
  }

  Piece Name() {
    QStringList parts;
    if (!NameParts(parts)) return {};
    // A call is recognised across whitespace, as in F (x); T.* is never a call.
    if (PeekSig().kind == Tk::LParen && parts.last() != QLatin1String("*")) return Function(parts);
    // dbo.TABLE: SQLite has no schema of that name.
    DropDbo(parts);
    // After dbo is dropped, at most table.column is allowed.
    if (parts.size() > 2) {
      Fail(QStringLiteral("the name %1 cannot be translated").arg(parts.join(QLatin1Char('.'))));
      return {};
    }
    QString bare = parts.last();
    // The quotes are stripped before the text-column lookup, so "LOT_NO" counts as text like
    // LOT_NO does.
    if (bare.startsWith(QLatin1Char('"'))) bare = bare.mid(1, bare.size() - 2);
    return {parts.join(QLatin1Char('.')), TextColumns().contains(bare.toUpper()), false};
  }

  // first and last span the argument's tokens; IsGetDate looks them up to recognise GETDATE().
  struct Arg {
    QString sql;
    bool text = false;
    size_t first = 0, last = 0;  // token range of the argument, for look-ups of its shape
  };

  // The arguments of a call, cursor on '('; translated one by one.
  bool Args(std::vector<Arg>& args) {
    if (!Expect(Tk::LParen, "'('")) return false;
    if (PeekSig().kind == Tk::RParen) {
      TakeSpace();
      ++pos_;
      return true;
    }
    for (;;) {
      SeqInfo info;
      Arg a;
      a.first = pos_;
      a.sql = Sequence(
          [](const Token& t) { return t.kind == Tk::Comma || t.kind == Tk::RParen; }, info);
      a.last = pos_;
      if (Failed()) return false;
      a.text = !info.other && info.chains.size() == 1 && info.chains.front().text;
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

  // True only when the argument is exactly GETDATE ( ), whitespace and comments aside.
  bool IsGetDate(const Arg& a) const {
    std::vector<const Token*> sig;
    for (size_t k = a.first; k < a.last; ++k)
      if (!IsSpace(t_[k])) sig.push_back(&t_[k]);
    return sig.size() == 3 && IsWord(*sig[0], "GETDATE") && sig[1]->kind == Tk::LParen &&
           sig[2]->kind == Tk::RParen;
  }

  bool ArgCount(const QString& name, const std::vector<Arg>& args, size_t low, size_t high) {
    if (args.size() < low || args.size() > high) {
      Fail(QStringLiteral("%1 with %2 arguments cannot be translated").arg(name).arg(args.size()));
      return false;
    }
    return true;
  }

  // CONVERT and CAST read their own parentheses before any arguments are parsed. Unqualified
  // built-in functions are mapped below; any other name, including a qualified one such as dbo.X,
  // is looked up as a plant function.
  Piece Function(const QStringList& parts) {
    const QString name = parts.last().toUpper();
    const bool qualified = parts.size() > 1;
    if (!qualified) {
      if (name == QLatin1String("CONVERT")) return Convert();
      if (name == QLatin1String("CAST")) return Cast();
    }
    std::vector<Arg> args;
    if (!Args(args)) return {};
    auto list = [&]() {
      QStringList s;
      for (const Arg& a : args) s << a.sql.trimmed();
      return s.join(QLatin1String(", "));
    };
    auto anyText = [&]() {
      for (const Arg& a : args)
        if (a.text) return true;
      return false;
    };
    if (!qualified) {
      if (name == QLatin1String("ISNULL")) {
        if (!ArgCount(name, args, 2, 2)) return {};
        // ISNULL takes SQLite's two-argument IFNULL and is text when either argument is.
        return {QStringLiteral("IFNULL(") + list() + QLatin1Char(')'), anyText(), false};
      }
      if (name == QLatin1String("GETDATE")) {
        if (!ArgCount(name, args, 0, 0)) return {};
        return {LocalNow(), false, false};
      }
      if (name == QLatin1String("LEN")) {
        if (!ArgCount(name, args, 1, 1)) return {};
        // LEN does not count trailing blanks.
        return {QStringLiteral("length(rtrim(") + list() + QStringLiteral("))"), false, false};
      }
      if (name == QLatin1String("SUBSTRING")) {
        if (!ArgCount(name, args, 3, 3)) return {};
        // SQLite's substr takes the same argument order and also counts from 1.
        return {QStringLiteral("substr(") + list() + QLatin1Char(')'), true, false};
      }
      if (name == QLatin1String("LEFT")) {
        if (!ArgCount(name, args, 2, 2)) return {};
        return {QStringLiteral("substr(%1, 1, %2)").arg(args[0].sql.trimmed(), args[1].sql.trimmed()),
                true, false};
      }
      if (name == QLatin1String("RIGHT")) {
        if (!ArgCount(name, args, 2, 2)) return {};
        const QString n = args[1].sql.trimmed();
        // Example: RIGHT('abcd', 2) becomes substr('abcd', -(2)), which is 'cd'; a count that is
        // not positive gives ''.
        return {QStringLiteral("CASE WHEN (%2) > 0 THEN substr(%1, -(%2)) ELSE '' END")
                    .arg(args[0].sql.trimmed(), n),
                true, false};
      }
      if (name == QLatin1String("CHARINDEX")) {
        if (!ArgCount(name, args, 2, 2)) return {};
        // The arguments swap places: CHARINDEX(needle, hay) becomes instr(hay, needle).
        return {QStringLiteral("instr(%1, %2)").arg(args[1].sql.trimmed(), args[0].sql.trimmed()),
                false, false};
      }
      static const QSet<QString> textFunctions = {"LTRIM", "RTRIM", "UPPER", "LOWER", "REPLACE"};
      // These keep the function name as written, followed by the translated argument list.
      if (textFunctions.contains(name))
        return {parts.last() + QLatin1Char('(') + list() + QLatin1Char(')'), true, false};
      static const QSet<QString> sameFunctions = {"COALESCE", "MAX", "MIN"};
      if (sameFunctions.contains(name))
        return {parts.last() + QLatin1Char('(') + list() + QLatin1Char(')'), anyText(), false};
      static const QSet<QString> numberFunctions = {"SUM", "COUNT", "AVG", "ABS", "ROUND"};
      if (numberFunctions.contains(name))
        return {parts.last() + QLatin1Char('(') + list() + QLatin1Char(')'), false, false};
    }
    // A routine of the plant database: its body, as a scalar subquery, with each parameter
    // replaced by the parenthesised argument.
    const auto routine = Lookup(parts.last(), "FUNCTION");
    if (!routine) return {};
    QStringList values;
    for (const Arg& a : args) values << a.sql.trimmed();
    const QString body = Substitute(*routine, values, true);
    // The body becomes a scalar subquery, and its result counts as a number.
    return {QLatin1Char('(') + body + QLatin1Char(')'), false, false};
  }

  // A type name as CONVERT and CAST give it: VARCHAR, VARCHAR(10), VARCHAR(MAX), DECIMAL(9,2).
  struct Type {
    QString name;
    QString length;  // empty when not given or MAX
    QString scale;
  };
  // Reads NAME, NAME(n), NAME(MAX) or NAME(p, s). MAX leaves the length empty, like a type with no
  // length.
  bool ParseType(Type& type) {
    TakeSpace();
    if (Cur().kind != Tk::Ident) {
      Fail(QStringLiteral("expected a type name near \"%1\"").arg(Cur().text));
      return false;
    }
    type.name = Cur().text.toUpper();
    ++pos_;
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
  Piece Converted(const Type& type, const QString& x) {
    static const QSet<QString> text = {"VARCHAR", "NVARCHAR"};
    static const QSet<QString> integer = {"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT"};
    static const QSet<QString> real = {"DECIMAL", "NUMERIC", "FLOAT", "REAL", "MONEY"};
    if (text.contains(type.name)) {
      // A float reads as the server writes it (450, 12.4), not as SQLite's CAST does (450.0).
      const QString cast =
          QStringLiteral("CASE WHEN typeof(%1) = 'real' THEN printf('%.15g', %1) ELSE CAST(%1 AS TEXT) END")
              .arg(x);
      if (type.length.isEmpty()) return {cast, true, false};
      return {QStringLiteral("substr(%1, 1, %2)").arg(cast, type.length), true, false};
    }
    if (integer.contains(type.name))
      return {QStringLiteral("CAST(%1 AS INTEGER)").arg(x), false, false};
    if (real.contains(type.name)) {
      const QString cast = QStringLiteral("CAST(%1 AS REAL)").arg(x);
      if (type.scale.isEmpty()) return {cast, false, false};
      // Example: DECIMAL(9,2) becomes round(CAST(x AS REAL), 2); the precision 9 is not used.
      return {QStringLiteral("round(%1, %2)").arg(cast, type.scale), false, false};
    }
    Fail(QStringLiteral("conversion to %1 cannot be translated").arg(type.name));
    return {};
  }

  // CONVERT(type, x [, style])
  Piece Convert() {
    if (!Expect(Tk::LParen, "'(' after CONVERT")) return {};
    Type type;
    if (!ParseType(type) || !Expect(Tk::Comma, "',' after the CONVERT type")) return {};
    SeqInfo info;
    Arg x;
    x.first = pos_;
    x.sql = Sequence([](const Token& t) { return t.kind == Tk::Comma || t.kind == Tk::RParen; },
                     info).trimmed();
    x.last = pos_;
    if (Failed()) return {};
    QString style;
    TakeSpace();
    if (Cur().kind == Tk::Comma) {
      ++pos_;
      TakeSpace();
      if (Cur().kind != Tk::Num) {
        Fail(QStringLiteral("CONVERT style \"%1\" cannot be translated").arg(Cur().text));
        return {};
      }
      style = Cur().text;
      ++pos_;
    }
    if (!Expect(Tk::RParen, "')' at the end of CONVERT")) return {};
    const bool now = IsGetDate(x);
    if (style.isEmpty()) {
      if (now) {
        Fail(QStringLiteral("CONVERT of GETDATE() without a style cannot be translated"));
        return {};
      }
      return Converted(type, x.sql);
    }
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
    // The width is the length of the formatted text, e.g. 19 for style 120; a type at least that
    // long needs no cut.
    static const Style styles[] = {{"120", "%Y-%m-%d %H:%M:%S", 19}, {"121", "%Y-%m-%d %H:%M:%f", 23},
                                   {"23", "%Y-%m-%d", 10},          {"111", "%Y/%m/%d", 10},
                                   {"112", "%Y%m%d", 8},            {"108", "%H:%M:%S", 8},
                                   {"102", "%Y.%m.%d", 10}};
    const Style* found = nullptr;
    for (const Style& st : styles)
      if (style == QLatin1String(st.code)) found = &st;
    if (!found) {
      Fail(QStringLiteral("CONVERT style %1 cannot be translated").arg(style));
      return {};
    }
    const QString format = QLatin1String(found->format);
    const QString value = now ? LocalNow(format)
                              : QStringLiteral("strftime('%1', %2)").arg(format, x.sql);
    // With no length given, 30 is used. Example: VARCHAR(10) with style 120 becomes substr(..., 1,
    // 10), which keeps only the date.
    const int length = type.length.isEmpty() ? 30 : type.length.toInt();
    if (length >= found->width) return {value, true, false};
    return {QStringLiteral("substr(%1, 1, %2)").arg(value, QString::number(length)), true, false};
  }

  // CAST(x AS type)
  Piece Cast() {
    if (!Expect(Tk::LParen, "'(' after CAST")) return {};
    SeqInfo info;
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

  std::vector<Token> t_;
  // Held by reference, so the lookup must outlive the Translator; TranslateTSqlForSqlite keeps
  // both within one call.
  const RoutineLookup& routines_;
  size_t pos_ = 0;
  QString error_;
};

}  // namespace

Translation TranslateTSqlForSqlite(const QString& tsql, const RoutineLookup& routines) {
  std::vector<Token> tokens;
  QString error;
  // A tokenizing error is returned before any translation, with ok false and empty SQL.
  if (!Tokenize(tsql, tokens, error)) return {false, {}, error};
  return Translator(std::move(tokens), routines).Run();
}

}  // namespace kt
