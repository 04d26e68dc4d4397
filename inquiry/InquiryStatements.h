#pragma once
// The statements of the inquiry window FJFQ0107: its textile group list and its progress query.

#include <QString>

#include "database/SqlBuilder.h"

namespace kt {

// Search conditions as the query sends them (texts as read from the boxes; trimmed here).
struct ProgressConditions {
  QString nowDate;      // NOWDate, "YYYY/MM/DD"
  QString custCode;     // TxtCust_CODE
  QString tgCode;       // CBOTG_CODE's text
  int gubunIndex = -1;  // CBOGUBUN's list position, -1 when nothing is chosen
  QString poNo;         // TXTPO_NO
  QString buyCode;      // TXTBUY_CODE
  QString needleCount;  // txtCHIM_CNT as shown (may carry thousands separators or be empty)
};

// The blank entry and every textile group, codes and names trimmed, in SORT_SEQ order.
SqlStatement TextileGroupStatement();

// The needle count as the statement needs it: separators and blanks dropped, "0" when empty.
QString PlainNeedleCount(const QString& shown);

// EXEC FJFQ0107_4 with its thirteen positional parameters.
SqlStatement ProgressStatement(const ProgressConditions& c);

}  // namespace kt
