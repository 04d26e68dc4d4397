#pragma once
// Rewrites of translated statements that give SQLite a cheaper plan for the very same rows.
// SQL Server finds these plans by itself; SQLite 3.40 does not. Each rewrite applies only where
// the text proves it returns what the statement as written returns, and leaves everything else
// untouched. Nothing here ever changes what the terminal sends; it works on the SQLite text.

#include <QString>

namespace kt::tsql {

// LEFT JOIN (SELECT k1..kn, SUM(e) AS a ... FROM T [WHERE w] GROUP BY k1..kn) X
//   ON o1 = X.k1 AND ... AND on = X.kn
// becomes, at every use of X.a, the correlated subquery
//   (SELECT SUM(e) FROM T WHERE (w) AND o1 = k1 AND ... AND on = kn)
// and the join is dropped. The grouping keys are exactly the joined keys, so at most one X row
// meets an outer row, and SUM, MIN, MAX and AVG of no rows are NULL just as the columns of an
// unmatched outer join. COUNT is never rewritten (0, not NULL). Each comparison keeps its
// operands in the written order, so it compares under the same collation as the join did; the
// keys must compare under the collation they are grouped by, as every text column of the
// embedded database does (COLLATE NOCASE on both sides).
//
// Returns the text unchanged when no such join can be proved.
QString RewriteGroupedJoins(const QString& sqlite);

// A condition `(K OR e ...)` whose first alternative K compares two string literals and is
// false, such as a routine's `(IFNULL('0002', '') = '' OR P.COM_CODE = '0002')`, loses K (and
// any further such K in front): `(P.COM_CODE = '0002')`. Only where the group stands as a
// condition (after WHERE, ON, HAVING, AND or OR, and ending one), where only its truth counts.
// A statement holding BETWEEN is left alone.
QString DropSettledAlternatives(const QString& sqlite);

// True when an expression is worth evaluating once before it is used several times: it holds a
// subquery (a routine call becomes one), and no aggregate of the enclosing query, which could
// not move into a subquery of its own.
bool WorthEvaluatingOnce(const QString& sqliteExpression);

// `use`, in which every occurrence of `name` stands for the value of `expression`, as a scalar
// subquery that evaluates `expression` once: a MATERIALIZED common table expression, which
// SQLite never flattens back into the copies.
QString EvaluatedOnce(const QString& expression, const QString& name, const QString& use);

}  // namespace kt::tsql
