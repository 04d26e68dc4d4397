#pragma once
// The words and names the translation has to know by heart.

#include "database/tsql/TSqlTokens.h"

#include <QSet>
#include <QString>

namespace kt::tsql {

// Words that end an operand; LEFT and RIGHT are functions only when a '(' follows.
const QSet<QString>& Keywords();

// Statements that SQLite cannot run in any rewritten form: named, never silently dropped.
const QSet<QString>& Unsupported();

// Columns of the plant database that hold text: a '+' next to one of them joins texts.
const QSet<QString>& TextColumns();

inline bool IsKeyword(const Token& t) {
  return t.kind == Tk::Ident && Keywords().contains(t.text.toUpper());
}

}  // namespace kt::tsql
