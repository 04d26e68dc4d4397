#pragma once
// The lexical pieces of a T-SQL statement. Translation works on these, never on the raw text,
// so nothing inside a string literal is ever rewritten.

#include <QString>
#include <vector>

namespace kt::tsql {

enum class Tk {
  Space,
  Comment,
  Str,
  Num,
  Ident,
  QIdent,
  Var,
  LParen,
  RParen,
  Comma,
  Dot,
  Semi,
  Op
};

struct Token {
  Tk kind;
  QString text;  // [name] arrives already requoted as "name", the form SQLite reads
};

// Splits s into tokens, whitespace and comments included so that the output keeps the
// statement's layout. False with a message naming the fault when s cannot be split.
bool Tokenize(const QString& s, std::vector<Token>& out, QString& error);

inline bool IsSpace(const Token& t) { return t.kind == Tk::Space || t.kind == Tk::Comment; }
inline bool IsWord(const Token& t, const char* word) {
  return t.kind == Tk::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
inline bool IsOp(const Token& t, const char* op) {
  return t.kind == Tk::Op && t.text == QLatin1String(op);
}

}  // namespace kt::tsql
