/*
 * Splits T-SQL text into tokens in one pass. Each branch is chosen by the character at i and its
 * look-ahead, and each consumes at least one character, so the loop ends. Joined back together,
 * the token texts reproduce the input, except that an N'...' prefix is dropped and [name] becomes
 * "name". The first character that fits no branch stops the split with a message, and tokens
 * already pushed stay in out.
 */
#include "database/tsql/TSqlTokens.h"

#include <QStringList>

namespace kt::tsql {

namespace {

bool IsIdentStart(QChar c) {
  return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#');
}
bool IsIdentChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') ||
         c == QLatin1Char('$') || c == QLatin1Char('@');
}

// Index of the quote closing the one at open, where a doubled quote stands for itself;
// -1 when the text ends first.
int ClosingQuote(const QString& s, int open, QChar quote) {
  // Scanning starts after the opening quote, and a pair of quotes is skipped as one escaped
  // character: in 'it''s' the pair is passed over and the last quote closes.
  for (int k = open + 1; k < s.size(); ++k) {
    if (s[k] != quote) continue;
    if (k + 1 < s.size() && s[k + 1] == quote) {
      ++k;
      continue;
    }
    return k;
  }
  return -1;
}

}  // namespace

bool Tokenize(const QString& s, std::vector<Token>& out, QString& error) {
  const int n = s.size();
  int i = 0;
  // Look-ahead past the end yields a null QChar, which matches no test below, so checks such as
  // at(i + 1) never read outside s.
  auto at = [&](int k) { return k < n ? s[k] : QChar(); };
  auto fail = [&](const QString& message) {
    error = message;
    return false;
  };
  // Moves i past the first closer at or after from; false when there is none.
  auto through = [&](QLatin1String closer, int from) {
    const int end = s.indexOf(closer, from);
    if (end < 0) return false;
    i = end + closer.size();
    return true;
  };
  while (i < n) {
    const QChar c = s[i];
    const int start = i;
    if (c.isSpace()) {
      while (i < n && s[i].isSpace()) ++i;
      out.push_back({Tk::Space, s.mid(start, i - start)});
    } else if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
      while (i < n && s[i] != QLatin1Char('\n')) ++i;
      // A -- comment stops before the newline, so the newline starts the next Space token.
      out.push_back({Tk::Comment, s.mid(start, i - start)});
    } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
      if (!through(QLatin1String("*/"), i + 2))
        return fail(QStringLiteral("unterminated comment /* in the statement"));
      out.push_back({Tk::Comment, s.mid(start, i - start)});
    } else if (c == QLatin1Char('\'') || ((c == QLatin1Char('N') || c == QLatin1Char('n')) &&
                                          at(i + 1) == QLatin1Char('\''))) {
      // N'...' is a Unicode literal in T-SQL; SQLite text is Unicode anyway.
      const int quote = c == QLatin1Char('\'') ? i : i + 1;
      const int close = ClosingQuote(s, quote, QLatin1Char('\''));
      if (close < 0) return fail(QStringLiteral("unterminated string literal in the statement"));
      i = close + 1;
      // The token starts at the quote, so N'x' is kept as 'x'.
      out.push_back({Tk::Str, s.mid(quote, i - quote)});
    } else if (c == QLatin1Char('[')) {
      const int close = ClosingQuote(s, i, QLatin1Char(']'));
      if (close < 0) return fail(QStringLiteral("unterminated [name] in the statement"));
      QString name = s.mid(i + 1, close - i - 1);
      // Inside brackets ]] stands for ], and a double quote is doubled so that it survives the
      // requoting: [a]]b"c] becomes "a]b""c".
      name.replace(QLatin1String("]]"), QLatin1String("]"));
      name.replace(QLatin1Char('"'), QLatin1String("\"\""));
      i = close + 1;
      out.push_back({Tk::QIdent, QLatin1Char('"') + name + QLatin1Char('"')});
    } else if (c == QLatin1Char('"')) {
      if (!through(QLatin1String("\""), i + 1))
        return fail(QStringLiteral("unterminated \"name\" in the statement"));
      out.push_back({Tk::QIdent, s.mid(start, i - start)});
    } else if (c.isDigit() || (c == QLatin1Char('.') && at(i + 1).isDigit())) {
      while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.'))) ++i;
      // An exponent is taken only when a digit follows the e and its optional sign; in 1e the e is
      // left to start an identifier.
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
      // IsIdentChar admits @, so @@ROWCOUNT is read as one variable, and a lone @ is a Var of its
      // own.
      out.push_back({Tk::Var, s.mid(start, i - start)});
    } else if (IsIdentStart(c)) {
      while (i < n && IsIdentChar(s[i]) && s[i] != QLatin1Char('@')) ++i;
      // Identifiers stop at @, so a@b splits into the name a and the variable @b.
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
      static const QStringList twoChar = {
          QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("!="),
          QStringLiteral("!<"), QStringLiteral("!>"), QStringLiteral("||")};
      const QString two = s.mid(i, 2);
      // Two-character operators are tried first so that <> and || are not split; a ! with no
      // partner falls through to the error.
      if (twoChar.contains(two)) {
        out.push_back({Tk::Op, two});
        i += 2;
      } else if (QStringLiteral("=<>+-*/%&|^~").contains(c)) {
        out.push_back({Tk::Op, QString(c)});
        ++i;
      } else {
        return fail(QStringLiteral("unexpected character '%1' in the statement").arg(c));
      }
    }
  }
  return true;
}

}  // namespace kt::tsql
