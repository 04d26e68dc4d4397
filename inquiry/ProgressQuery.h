#pragma once
// The progress inquiry on the window's record set: runs FJFQ0107_4 with the search conditions
// and turns its rows into the sheet the grid shows.

#include "base/Result.h"
#include "inquiry/InquiryStatements.h"
#include "inquiry/ProgressSheet.h"

namespace kt {

class DbRecordset;

// A failure is the statement that did not run (the server error; the grid keeps what it shows).
// A sheet whose `filled` failed stopped part-way on a result it could not read; its rows so far
// are shown all the same.
Result<ProgressSheet> RunProgressQuery(DbRecordset& rs, const ProgressConditions& conditions);

}  // namespace kt
