#pragma once
// Resolving a typed name to its code for the three search boxes of FJFQ0107 (buyer, customer,
// style): the exact-match lookup, the style condition, the prefix filters of the search dialog,
// and the fixed definitions of the three lookups. Typed values are always quoted with their
// apostrophes doubled; tables and columns are the program's own constants.

#include <QString>

#include "database/SqlBuilder.h"

namespace kt {

class DbConnector;

enum class LookupMode { Code = 1, Name = 2 };

// "select CODE, NAME from TABLE" LF " where COLUMN = 'value'" LF ["  and " extra]; the value
// trimmed; in name mode COLUMN is the name column, in code mode the code column.
SqlStatement ExactLookupStatement(const QString& table, const QString& codeField,
                                  const QString& nameField, LookupMode mode, const QString& value,
                                  const QString& extraCondition = {});

struct ExactLookupOutcome {
  int count = 0;  // rows found; -1 when the statement could not run (boxes stay as they were)
  QString code;   // column 0 of the first row
  QString name;   // column 1 of the first row
};

// ExactCodeLookup without the boxes: the text to look for (the name in name mode, the code in
// code mode) in, the first match out. An empty text finds nothing (count 0) without asking.
ExactLookupOutcome ExactCodeLookup(DbConnector& connector, const QString& table,
                                   const QString& codeField, const QString& nameField,
                                   LookupMode mode, const QString& text,
                                   const QString& extraCondition = {});

// The search conditions the style lookup depends on.
struct StyleFilter {
  QString custCode;   // TxtCust_CODE
  QString tgCode;     // CBOTG_CODE's text
  QString gubunText;  // CBOGUBUN's text: "진행", "미진행", anything else adds nothing
  QString nowDate;    // NOWDate
};
QString StyleCondition(const StyleFilter& f);

// Conditions of the search dialog after a failed exact match (names trimmed). The typed text
// is matched as itself: its '%', '_' and '[' go in their bracket form (SqlLikeLiteral).
QString BuyerPrefixCondition(const QString& name);
QString CustomerPrefixCondition(const QString& name);
QString StylePrefixCondition(const QString& styleCondition, const QString& style);

// A column of the search dialog: header text and width in character units (0 hides it).
struct FinderColumn {
  QString header;
  double width = 0;
};

// One search box's lookup: its table, columns and the dialog's settings.
struct LookupDefinition {
  QString table, codeField, nameField;
  QString fixedCondition;  // also the extra condition of the exact match (customer)
  QString buttonTitle;     // dialog title from the lookup button or F9
  QString failedTitle;     // dialog title after a failed exact match
  FinderColumn codeColumn;
  FinderColumn nameColumn;                   // from the button
  FinderColumn failedNameColumn;             // after a failed exact match
  QString buttonInputMode, failedInputMode;  // "E" English, "H" Hangul
};

const LookupDefinition& BuyerLookup();
const LookupDefinition& CustomerLookup();
const LookupDefinition& StyleLookup();

}  // namespace kt
