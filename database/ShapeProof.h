#pragma once
// Whether a statement's shape may run for it with its values bound: the shape's SQLite text with
// a "?" where each value goes must be the statement's own SQLite text with each value in the place
// of its stand-in. Then binding the values gives SQLite the very statement the text would.

#include <QString>
#include <optional>
#include <vector>

#include "database/SqlBuilder.h"
#include "database/tsql/TSqlDialect.h"

namespace kt {

// The SQLite text of a statement's shape with a "?" where each value goes, and which of the
// statement's values each "?" takes, in order.
struct ProvedShape {
  QString sql;
  std::vector<int> order;
};

// Translates the statement's text and its shape (`routines` for the plant's procedures and
// functions) and holds the two against each other. None where the shape cannot carry the values
// through unchanged: a procedure of several statements, a value inside a larger literal, a
// comment (Qt would read placeholders in it), a statement without values, a translation refused.
std::optional<ProvedShape> ProveShape(const SqlStatement& statement, const RoutineLookup& routines);

}  // namespace kt
