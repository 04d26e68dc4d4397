// The grouped-join rewrite of TSqlPlans.h. It works on the significant tokens of a translated
// statement (whitespace and comments skipped, parentheses matched) and proves the pattern from
// the text alone: every shape it does not recognise leaves that join as it is.

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "database/tsql/TSqlPlans.h"
#include "database/tsql/TSqlTokens.h"
#include "database/tsql/TSqlVocabulary.h"

namespace kt::tsql {

namespace {

bool IsName(const Token& t) { return t.kind == Tk::Ident || t.kind == Tk::QIdent; }

// A name as SQLite matches it: without quotes, regardless of case.
QString NameKey(const Token& t) {
  if (t.kind != Tk::QIdent) return t.text.toUpper();
  QString s = t.text.mid(1, t.text.size() - 2);
  s.replace(QLatin1String("\"\""), QLatin1String("\""));
  return s.toUpper();
}

// t names `upper` (a NameKey), without building t's own key: the scan below meets every token.
bool Names(const Token& t, const QString& upper) {
  if (t.kind == Tk::Ident)
    return t.text.size() == upper.size() && t.text.compare(upper, Qt::CaseInsensitive) == 0;
  return t.kind == Tk::QIdent && NameKey(t) == upper;
}

bool NamesAny(const Token& t, const QStringList& upper) {
  for (const QString& u : upper)
    if (Names(t, u)) return true;
  return false;
}

bool IsAnyWord(const Token& t, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (IsWord(t, w)) return true;
  return false;
}

// A name that may stand as an alias: a keyword there starts the next clause instead.
bool IsAliasName(const Token& t) { return IsName(t) && !IsKeyword(t); }

// The significant tokens of a statement with their parentheses matched. Positions below are
// indexes into the significant tokens; Text() gives back the raw text, whitespace included.
class SignificantTokens {
 public:
  explicit SignificantTokens(const std::vector<Token>& tokens) : t_(tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < t_.size(); ++i) {
      if (IsSpace(t_[i])) continue;
      const size_t p = at_.size();
      at_.push_back(i);
      match_.push_back(-1);
      parent_.push_back(open.empty() ? -1 : long(open.back()));
      if (t_[i].kind == Tk::LParen) {
        open.push_back(p);
      } else if (t_[i].kind == Tk::RParen) {
        if (open.empty()) {
          ok_ = false;
          continue;
        }
        match_[open.back()] = long(p);
        match_[p] = long(open.back());
        parent_[p] = parent_[open.back()];
        open.pop_back();
      }
    }
    if (!open.empty()) ok_ = false;
  }

  bool ok() const { return ok_; }
  size_t size() const { return at_.size(); }
  const Token& operator[](size_t p) const {
    static const Token end{Tk::Space, QString()};
    return p < at_.size() ? t_[at_[p]] : end;
  }
  long Match(size_t p) const { return p < match_.size() ? match_[p] : -1; }
  // The '(' that most closely encloses p, -1 at the top level.
  long Parent(size_t p) const { return parent_[p]; }
  // A '(' that opens a query rather than a call or a list.
  bool OpensQuery(size_t p) const {
    return (*this)[p].kind == Tk::LParen && IsAnyWord((*this)[p + 1], {"SELECT", "WITH", "VALUES"});
  }
  // Raw text of positions [from, to), whitespace between them included.
  QString Text(size_t from, size_t to) const {
    QString out;
    if (from >= to) return out;
    for (size_t i = at_[from]; i <= at_[to - 1]; ++i) out += t_[i].text;
    return out;
  }
  size_t Raw(size_t p) const { return at_[p]; }

  // The next position at or after p on p's level (parenthesised groups stepped over) for which
  // stop() holds, or `end`.
  template <typename Stop>
  size_t Find(size_t p, size_t end, Stop stop) const {
    while (p < end) {
      if (stop((*this)[p])) return p;
      if ((*this)[p].kind == Tk::LParen) {
        const long m = Match(p);
        if (m < 0) return end;
        p = size_t(m);
      }
      ++p;
    }
    return end;
  }
  // [from, to) cut at the commas of its own level.
  std::vector<std::pair<size_t, size_t>> Split(size_t from, size_t to) const {
    std::vector<std::pair<size_t, size_t>> parts;
    size_t start = from;
    for (;;) {
      const size_t comma = Find(start, to, [](const Token& t) { return t.kind == Tk::Comma; });
      parts.push_back({start, comma});
      if (comma >= to) return parts;
      start = comma + 1;
    }
  }

 private:
  const std::vector<Token>& t_;
  std::vector<size_t> at_;
  std::vector<long> match_;
  std::vector<long> parent_;
  bool ok_ = true;
};

// A column of the derived table that is one of its grouping keys.
struct KeyColumn {
  QString name;        // the derived table's column name
  QString column;      // the grouped column
  size_t first, last;  // its expression inside the derived table
};

// A column of the derived table that is an aggregate: SUM, MIN, MAX or AVG of one expression.
struct AggregateColumn {
  QString name;
  size_t first, last;  // the call, name to ')'
};

struct Derived {
  std::vector<KeyColumn> keys;
  std::vector<AggregateColumn> aggregates;
  size_t fromFirst = 0, fromLast = 0;    // table [AS] alias
  QString exposed;                       // the name the table goes by inside
  size_t whereFirst = 0, whereLast = 0;  // empty when there is no WHERE
  QSet<QString> grouped;
};

// `name` or `exposed.name` filling [first, last): the column's name, empty when it is not one.
QString ColumnOf(const SignificantTokens& s, size_t first, size_t last, QString* qualifier) {
  if (last - first == 1 && IsAliasName(s[first])) return NameKey(s[first]);
  if (last - first == 3 && IsName(s[first]) && s[first + 1].kind == Tk::Dot &&
      IsName(s[first + 2])) {
    *qualifier = NameKey(s[first]);
    return NameKey(s[first + 2]);
  }
  return {};
}

// The derived table between the parentheses at open and close, when it has the one shape the
// rewrite can prove: SELECT keys and aggregates FROM one table [WHERE ...] GROUP BY keys.
std::optional<Derived> ParseDerived(const SignificantTokens& s, size_t open, size_t close) {
  Derived d;
  size_t p = open + 1;
  if (!IsWord(s[p], "SELECT")) return std::nullopt;
  ++p;
  if (IsWord(s[p], "ALL")) ++p;
  const size_t from = s.Find(p, close, [](const Token& t) { return IsWord(t, "FROM"); });
  if (from >= close) return std::nullopt;

  QStringList qualifiers;  // every qualifier used must name the derived table's own table
  QSet<QString> names;
  for (const auto& [first, last] : s.Split(p, from)) {
    if (last <= first) return std::nullopt;
    size_t end = last;
    QString name;
    if (last - first >= 3 && IsWord(s[last - 2], "AS") && IsName(s[last - 1])) {
      name = NameKey(s[last - 1]);
      end = last - 2;
    } else if (last - first >= 2 && IsAliasName(s[last - 1]) &&
               (s[last - 2].kind == Tk::RParen || IsName(s[last - 2]))) {
      name = NameKey(s[last - 1]);
      end = last - 1;
    }
    QString qualifier;
    const QString column = ColumnOf(s, first, end, &qualifier);
    if (!column.isEmpty()) {
      if (!qualifier.isEmpty()) qualifiers << qualifier;
      d.keys.push_back({name.isEmpty() ? column : name, column, first, end});
      name = d.keys.back().name;
    } else {
      const bool aggregate = IsAnyWord(s[first], {"SUM", "MIN", "MAX", "AVG"}) &&
                             s[first + 1].kind == Tk::LParen && s.Match(first + 1) == long(end - 1);
      // MIN and MAX with two arguments are no aggregates in SQLite; a name is needed to use it.
      if (!aggregate || name.isEmpty() || s.Split(first + 2, end - 1).size() != 1)
        return std::nullopt;
      d.aggregates.push_back({name, first, end});
    }
    if (names.contains(name)) return std::nullopt;
    names.insert(name);
  }

  // FROM one table, by name, with or without an alias.
  p = from + 1;
  d.fromFirst = p;
  if (!IsAliasName(s[p])) return std::nullopt;
  d.exposed = NameKey(s[p]);
  ++p;
  while (s[p].kind == Tk::Dot && IsName(s[p + 1])) {
    d.exposed = NameKey(s[p + 1]);
    p += 2;
  }
  if (IsWord(s[p], "AS")) ++p;
  if (IsAliasName(s[p])) d.exposed = NameKey(s[p++]);
  d.fromLast = p;

  if (IsWord(s[p], "WHERE")) {
    d.whereFirst = p + 1;
    p = s.Find(p + 1, close, [](const Token& t) {
      return IsAnyWord(
          t, {"GROUP", "HAVING", "ORDER", "LIMIT", "UNION", "EXCEPT", "INTERSECT", "WINDOW"});
    });
    d.whereLast = p;
  }
  if (!IsWord(s[p], "GROUP") || !IsWord(s[p + 1], "BY")) return std::nullopt;
  for (const auto& [first, last] : s.Split(p + 2, close)) {
    QString qualifier;
    const QString column = ColumnOf(s, first, last, &qualifier);
    if (column.isEmpty()) return std::nullopt;  // HAVING, ORDER BY, an expression ...
    if (!qualifier.isEmpty()) qualifiers << qualifier;
    d.grouped.insert(column);
  }
  for (const QString& q : qualifiers)
    if (q != d.exposed) return std::nullopt;
  for (const KeyColumn& k : d.keys)
    if (!d.grouped.contains(k.column)) return std::nullopt;
  return d;
}

// One equality of the ON condition: the derived table's key on one side, an outer column or a
// literal on the other.
struct KeyTerm {
  size_t first, eq, last;  // the whole term and its '='
  bool keyLeft;            // X.key stands left of the '='
  const KeyColumn* key;
};

// `outer.column` or a literal: all the other side of a key equality may be, so that it means
// the same inside the correlated subquery as it did in the ON condition.
bool IsOuterOperand(const SignificantTokens& s, size_t first, size_t last, const QString& alias,
                    const QString& exposed) {
  if (last - first == 1) return s[first].kind == Tk::Str || s[first].kind == Tk::Num;
  if (last - first != 3 || !IsName(s[first]) || s[first + 1].kind != Tk::Dot ||
      !IsName(s[first + 2]))
    return false;
  const QString q = NameKey(s[first]);
  return q != alias && q != exposed;
}

std::optional<std::vector<KeyTerm>> ParseOn(const SignificantTokens& s, size_t first, size_t last,
                                            const QString& alias, const Derived& d) {
  std::vector<KeyTerm> terms;
  QSet<QString> joined;
  size_t start = first;
  while (start < last) {
    const size_t end = s.Find(start, last, [](const Token& t) { return IsWord(t, "AND"); });
    const size_t eq = s.Find(start, end, [](const Token& t) { return IsOp(t, "="); });
    if (eq >= end) return std::nullopt;
    auto isKey = [&](size_t a, size_t b) {
      return b - a == 3 && IsName(s[a]) && NameKey(s[a]) == alias && s[a + 1].kind == Tk::Dot &&
             IsName(s[a + 2]);
    };
    size_t keyFirst;
    if (isKey(start, eq) && IsOuterOperand(s, eq + 1, end, alias, d.exposed)) {
      keyFirst = start;
    } else if (isKey(eq + 1, end) && IsOuterOperand(s, start, eq, alias, d.exposed)) {
      keyFirst = eq + 1;
    } else {
      return std::nullopt;
    }
    const QString name = NameKey(s[keyFirst + 2]);
    const KeyColumn* key = nullptr;
    for (const KeyColumn& k : d.keys)
      if (k.name == name) key = &k;
    if (!key) return std::nullopt;  // an aggregate, or no column of the derived table
    joined.insert(key->column);
    terms.push_back({start, eq, end, keyFirst == start, key});
    start = end + 1;
  }
  // Grouped by exactly the joined keys: at most one row of the derived table per outer row.
  if (terms.empty() || joined != d.grouped) return std::nullopt;
  return terms;
}

struct Edit {
  size_t first, last;  // positions [first, last) replaced
  QString text;
};

// The position of the '(' when p starts LEFT [OUTER] JOIN (SELECT, else 0.
size_t DerivedJoinAt(const SignificantTokens& s, size_t p) {
  if (!IsWord(s[p], "LEFT")) return 0;
  size_t q = p + 1;
  if (IsWord(s[q], "OUTER")) ++q;
  if (!IsWord(s[q], "JOIN") || !s.OpensQuery(q + 1) || !IsWord(s[q + 2], "SELECT")) return 0;
  return q + 1;
}

// Where a LEFT JOIN to a derived table names the table and its ON condition.
struct JoinClause {
  QString alias;           // the name the derived table goes by outside
  size_t onFirst, onLast;  // the ON condition
};

// The alias and ON condition after the derived table closing at `close`; none when the join
// has no alias or no ON.
std::optional<JoinClause> ParseJoinClause(const SignificantTokens& s, size_t close) {
  size_t a = close + 1;
  if (IsWord(s[a], "AS")) ++a;
  if (!IsAliasName(s[a]) || !IsWord(s[a + 1], "ON")) return std::nullopt;
  JoinClause j;
  j.alias = NameKey(s[a]);
  j.onFirst = a + 2;
  j.onLast = s.Find(j.onFirst, s.size(), [&](const Token& t) {
    return t.kind == Tk::RParen || t.kind == Tk::Comma || t.kind == Tk::Semi ||
           IsAnyWord(
               t, {"JOIN", "INNER", "CROSS", "NATURAL", "FULL", "WHERE", "GROUP", "ORDER", "HAVING",
                   "LIMIT", "UNION", "EXCEPT", "INTERSECT", "WINDOW", "LEFT", "RIGHT"});
  });
  return j;
}

// One aggregate of the derived table for the outer row at hand: the aggregate over the derived
// table's own table, its WHERE, and the ON condition's key equalities.
QString CorrelatedAggregate(const SignificantTokens& s, const Derived& d,
                            const std::vector<KeyTerm>& terms, const AggregateColumn& use) {
  QString sub = QStringLiteral("(SELECT ") + s.Text(use.first, use.last) +
                QStringLiteral(" FROM ") + s.Text(d.fromFirst, d.fromLast) +
                QStringLiteral(" WHERE ");
  if (d.whereLast > d.whereFirst)
    sub += QLatin1Char('(') + s.Text(d.whereFirst, d.whereLast) + QStringLiteral(") AND ");
  for (size_t i = 0; i < terms.size(); ++i) {
    const KeyTerm& term = terms[i];
    const QString key = s.Text(term.key->first, term.key->last);
    if (i > 0) sub += QStringLiteral(" AND ");
    sub += term.keyLeft ? key + QStringLiteral(" = ") + s.Text(term.eq + 1, term.last)
                        : s.Text(term.first, term.eq) + QStringLiteral(" = ") + key;
  }
  return sub + QLatin1Char(')');
}

// Proves that the query holding the join at `joinAt` uses the derived table only as
// `alias.aggregate`, outside any subquery of its own, and never through a name that may mean
// one of its columns; then the join goes and each use becomes its correlated aggregate. None
// when any use cannot be proved.
std::optional<std::vector<Edit>> AggregateUsesAsSubqueries(const SignificantTokens& s,
                                                           size_t joinAt, const JoinClause& j,
                                                           const Derived& d,
                                                           const std::vector<KeyTerm>& terms) {
  const long block = s.Parent(joinAt);
  const size_t blockFirst = block < 0 ? 0 : size_t(block) + 1;
  const size_t blockLast = block < 0 ? s.size() : size_t(s.Match(size_t(block)));
  QStringList columns;
  for (const KeyColumn& k : d.keys) columns << k.name;
  for (const AggregateColumn& g : d.aggregates) columns << g.name;
  static const QStringList otherQueryOrJoin = {"UNION", "EXCEPT", "INTERSECT", "NATURAL",
                                               "RIGHT", "FULL",   "USING"};
  auto nested = [&](size_t k) {  // inside a subquery of the block
    for (long up = s.Parent(k); up >= 0 && up != block; up = s.Parent(size_t(up)))
      if (s.OpensQuery(size_t(up))) return true;
    return false;
  };

  std::vector<Edit> edits{{joinAt, j.onLast, QString()}};
  for (size_t k = blockFirst; k < blockLast; ++k) {
    if (k == joinAt) {
      k = j.onLast - 1;
      continue;
    }
    const Token& t = s[k];
    if (!IsName(t)) {
      // SELECT * lists the derived table's columns too.
      if (IsOp(t, "*") && s.Parent(k) == block && k > 0 &&
          (IsAnyWord(s[k - 1], {"SELECT", "DISTINCT", "ALL"}) || s[k - 1].kind == Tk::Comma))
        return std::nullopt;
      continue;
    }
    if (s.Parent(k) == block && NamesAny(t, otherQueryOrJoin)) {
      return std::nullopt;  // another query, or joins that read columns by name or undo the outer
                            // join
    } else if (Names(t, j.alias) && s[k + 1].kind == Tk::Dot &&
               (k == 0 || s[k - 1].kind != Tk::Dot)) {
      const AggregateColumn* use = nullptr;
      if (IsName(s[k + 2]))
        for (const AggregateColumn& g : d.aggregates)
          if (g.name == NameKey(s[k + 2])) use = &g;
      // A key column, X.*, or a use inside another subquery: not provable here.
      if (!use || nested(k)) return std::nullopt;
      edits.push_back({k, k + 3, CorrelatedAggregate(s, d, terms, *use)});
      k += 2;
    } else if (NamesAny(t, columns) &&
               (k == 0 || (s[k - 1].kind != Tk::Dot && !IsWord(s[k - 1], "AS"))) &&
               s[k + 1].kind != Tk::Dot && s[k + 1].kind != Tk::LParen) {
      return std::nullopt;  // an unqualified name that may mean the derived table's column
    }
  }
  return edits;
}

// The first grouped join of the statement that can be proved, as edits; empty when none.
// *candidates counts the outer joins to a derived table met on the way and, after a proved one,
// those still ahead.
std::vector<Edit> FindRewrite(const SignificantTokens& s, int* candidates) {
  *candidates = 0;
  for (size_t p = 0; p < s.size(); ++p) {
    const size_t open = DerivedJoinAt(s, p);
    if (open == 0) continue;
    ++*candidates;
    const size_t close = size_t(s.Match(open));
    const std::optional<JoinClause> join = ParseJoinClause(s, close);
    if (!join) continue;
    const std::optional<Derived> d = ParseDerived(s, open, close);
    if (!d) continue;
    const auto terms = ParseOn(s, join->onFirst, join->onLast, join->alias, *d);
    if (!terms) continue;
    std::optional<std::vector<Edit>> edits = AggregateUsesAsSubqueries(s, p, *join, *d, *terms);
    if (!edits) continue;
    for (size_t rest = join->onLast; rest < s.size(); ++rest)
      *candidates += DerivedJoinAt(s, rest) != 0;
    return std::move(*edits);
  }
  return {};
}

QString Apply(const std::vector<Token>& tokens, const SignificantTokens& s,
              const std::vector<Edit>& edits) {
  QString out;
  size_t raw = 0;
  std::vector<Edit> sorted = edits;
  std::sort(sorted.begin(), sorted.end(),
            [](const Edit& a, const Edit& b) { return a.first < b.first; });
  for (const Edit& e : sorted) {
    const size_t from = s.Raw(e.first), to = s.Raw(e.last - 1) + 1;
    for (; raw < from; ++raw) out += tokens[raw].text;
    out += e.text;
    raw = to;
  }
  for (; raw < tokens.size(); ++raw) out += tokens[raw].text;
  return out;
}

}  // namespace

QString RewriteGroupedJoins(const QString& sqlite) {
  QString sql = sqlite;
  // Each round rewrites one join; a statement holds only a handful.
  for (int round = 0; round < 16; ++round) {
    std::vector<Token> tokens;
    QString error;
    if (!Tokenize(sql, tokens, error)) return sql;
    const SignificantTokens s(tokens);
    if (!s.ok()) return sql;
    int candidates = 0;
    const std::vector<Edit> edits = FindRewrite(s, &candidates);
    if (edits.empty()) return sql;
    sql = Apply(tokens, s, edits);
    // Only another derived table may hold another join to rewrite.
    if (candidates <= 1) return sql;
  }
  return sql;
}

bool WorthEvaluatingOnce(const QString& expression) {
  std::vector<Token> tokens;
  QString error;
  if (!Tokenize(expression, tokens, error)) return false;
  const SignificantTokens s(tokens);
  if (!s.ok()) return false;
  bool subquery = false;
  for (size_t p = 0; p < s.size(); ++p) {
    if (s.OpensQuery(p)) {
      subquery = true;
      p = size_t(s.Match(p));
      continue;
    }
    // An aggregate of the enclosing query cannot be evaluated inside a subquery of its own.
    if (IsAnyWord(s[p], {"SUM", "MIN", "MAX", "AVG", "COUNT", "TOTAL", "GROUP_CONCAT"}) &&
        s[p + 1].kind == Tk::LParen)
      return false;
  }
  return subquery;
}

QString EvaluatedOnce(const QString& expression, const QString& name, const QString& use) {
  return QStringLiteral("(WITH KT_ONCE(%1) AS MATERIALIZED (SELECT %2) SELECT %3 FROM KT_ONCE)")
      .arg(name, expression, use);
}

}  // namespace kt::tsql
