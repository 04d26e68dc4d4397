#pragma once
// Code and name pairs read from the database: the rows the search dialog offers and the entries
// of a pair of parallel drop-down lists (code list beside name list).

#include <QString>
#include <vector>

#include "base/Result.h"
#include "database/SqlBuilder.h"

namespace kt {

class DbConnector;

struct CodeNameRow {
  QString code;
  QString name;
  bool operator==(const CodeNameRow&) const = default;
};

// What a box or list shows for a code and its name: the name, or, for a row whose name is empty
// or blank, its code in brackets ("(X07)"), so that a condition in force never looks empty.
QString ShownName(const QString& code, const QString& name);

// The search dialog's statement: the two columns of the table's rows that satisfy the condition
// (a WHERE text without the word; empty for all rows), by name. Table, columns and condition are
// the program's own texts; typed values reach the condition only through SqlBuilder::quoted.
SqlStatement CodeFinderStatement(const QString& table, const QString& codeField,
                                 const QString& nameField, const QString& condition);

// Columns 0 and 1 of every row of the statement, on a record set of its own. A failure is the
// statement that could not run.
Result<std::vector<CodeNameRow>> LoadCodeNameRows(DbConnector& connector, const SqlStatement& sql);

}  // namespace kt
