// The settled-filter rewrite of TSqlPlans.h. A stored routine takes its optional filters as
// `(IFNULL(@P, '') = '' OR column = @P)`; once the call's literal is in place the first
// alternative is known, but SQLite 3.40 plans the whole OR as one term, so the column's index
// serves nothing and the filter is tested row by row. A false first alternative is dropped here,
// leaving `(column = 'value')`, a term SQLite can search by (and carry over the join's equalities).

#include <vector>

#include "database/tsql/TSqlPlans.h"
#include "database/tsql/TSqlTokens.h"

namespace kt::tsql {

namespace {

bool IsAnyWord(const Token& t, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (IsWord(t, w)) return true;
  return false;
}

// A plain string literal: its text is its value's only spelling ('' for an apostrophe), so two
// literals are equal exactly when their texts are.
bool IsPlainString(const Token& t) {
  return t.kind == Tk::Str && t.text.startsWith(QLatin1Char('\''));
}

class Scan {
 public:
  explicit Scan(const std::vector<Token>& tokens) : t_(tokens) {
    for (size_t i = 0; i < t_.size(); ++i)
      if (!IsSpace(t_[i])) at_.push_back(i);
  }
  size_t size() const { return at_.size(); }
  const Token& operator[](long p) const {
    static const Token none{Tk::Space, QString()};
    return p >= 0 && size_t(p) < at_.size() ? t_[at_[size_t(p)]] : none;
  }
  size_t Raw(size_t p) const { return at_[p]; }

  // The ')' closing the '(' at p, or -1.
  long Close(size_t p) const {
    int depth = 0;
    for (size_t q = p; q < at_.size(); ++q) {
      if ((*this)[long(q)].kind == Tk::LParen) ++depth;
      if ((*this)[long(q)].kind == Tk::RParen && --depth == 0) return long(q);
    }
    return -1;
  }

  // The length of a comparison of two literals that is false, starting at p, or 0:
  // 'a' = 'b', 'a' <> 'a', and either with IFNULL('a', 'x') on the left.
  size_t FalseComparison(size_t p) const {
    const Token* left = &(*this)[long(p)];
    size_t n = 1;
    if (IsWord(*left, "IFNULL")) {
      if ((*this)[long(p + 1)].kind != Tk::LParen || !IsPlainString((*this)[long(p + 2)]) ||
          (*this)[long(p + 3)].kind != Tk::Comma || !IsPlainString((*this)[long(p + 4)]) ||
          (*this)[long(p + 5)].kind != Tk::RParen)
        return 0;
      left = &(*this)[long(p + 2)];  // never NULL: IFNULL gives its first argument
      n = 6;
    } else if (!IsPlainString(*left)) {
      return 0;
    }
    const Token& op = (*this)[long(p + n)];
    const Token& right = (*this)[long(p + n + 1)];
    if (op.kind != Tk::Op || !IsPlainString(right)) return 0;
    // Literals compare by their bytes (no collation applies to them).
    const bool equal = left->text == right.text;
    const bool isFalse = op.text == QLatin1String("=")                                      ? !equal
                         : op.text == QLatin1String("<>") || op.text == QLatin1String("!=") ? equal
                                                                                            : false;
    return isFalse ? n + 2 : 0;
  }

 private:
  const std::vector<Token>& t_;
  std::vector<size_t> at_;
};

// Where a parenthesised group stands as a condition: only its truth counts there, and
// (FALSE OR e) is as true as e (0 OR 5 is 1, not 5, as a value). NOT and WHEN are left out:
// x IS NOT (...) and CASE x WHEN (...) compare the group's value.
bool OpensCondition(const Scan& s, size_t p) {
  return IsAnyWord(s[long(p) - 1], {"WHERE", "AND", "OR", "ON", "HAVING"});
}
bool ClosesCondition(const Scan& s, long close) {
  const Token& next = s[close + 1];
  return size_t(close + 1) == s.size() || next.kind == Tk::RParen || next.kind == Tk::Semi ||
         IsAnyWord(next, {"AND", "OR", "THEN", "ORDER", "GROUP", "HAVING", "LIMIT", "UNION",
                          "EXCEPT", "INTERSECT", "WINDOW"});
}

}  // namespace

QString DropSettledAlternatives(const QString& sqlite) {
  // Cheap refusal first: most statements hold no such filter.
  if (!sqlite.contains(QLatin1String(" OR "), Qt::CaseInsensitive)) return sqlite;
  std::vector<Token> tokens;
  QString error;
  if (!Tokenize(sqlite, tokens, error)) return sqlite;
  const Scan s(tokens);
  // x BETWEEN a AND (...) reads the group as a value: such statements are left alone.
  for (size_t p = 0; p < s.size(); ++p)
    if (IsWord(s[long(p)], "BETWEEN")) return sqlite;
  std::vector<bool> dropped(tokens.size(), false);
  bool any = false;
  for (size_t p = 0; p < s.size(); ++p) {
    if (s[long(p)].kind != Tk::LParen || !OpensCondition(s, p)) continue;
    const long close = s.Close(p);
    if (close < 0 || !ClosesCondition(s, close)) continue;
    // Each false alternative in front, as long as another one follows it.
    size_t first = p + 1;
    while (const size_t n = s.FalseComparison(first)) {
      if (!IsWord(s[long(first + n)], "OR") || long(first + n + 1) >= close) break;
      const size_t from = s.Raw(first),
                   to = s.Raw(first + n + 1);  // through the first token after OR
      for (size_t r = from; r < to; ++r) dropped[r] = true;
      first += n + 1;
      any = true;
    }
  }
  if (!any) return sqlite;
  QString out;
  out.reserve(sqlite.size());
  for (size_t r = 0; r < tokens.size(); ++r)
    if (!dropped[r]) out += tokens[r].text;
  return out;
}

}  // namespace kt::tsql
