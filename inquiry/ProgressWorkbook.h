#pragma once
// The progress grid as an .xlsx workbook for the office: title, search conditions and the four
// totals above the table; the visible columns with their headers; amounts as numbers in the
// grid's "#,##0.0", delivery dates as dates in the grid's own form ("yyyy/mm/dd" or
// "yyyy-mm-dd"), steps and needle counts as whole numbers; subtotal rows in their grey with blue
// text and bold labels; notes merged over each fabric item as in the grid. A text longer than a
// cell holds is cut to what it holds, never left out.

#include <QString>

#include "base/Result.h"
#include "inquiry/ProgressReport.h"

namespace kt {

class JobProgress;

// Workbook rows (0-based) of the fixed layout, for readers of the file.
inline constexpr int kWorkbookTitleRow = 0;
inline constexpr int kWorkbookConditionRow = 1;
inline constexpr int kWorkbookTotalCaptionRow = 2;  // captions above the amount columns
inline constexpr int kWorkbookTotalRow = 3;         // the four totals below them
inline constexpr int kWorkbookHeaderRow = 5;
inline constexpr int kWorkbookFirstDataRow = 6;

// The most characters one workbook cell holds.
inline constexpr int kWorkbookCellChars = 32767;

struct WorkbookWritten {
  int textsCut = 0;      // cells whose text was cut to kWorkbookCellChars characters
  bool stopped = false;  // asked to stop: nothing was written, the old file is as it was
};

// Writes the workbook; an existing file is replaced in one step, and stays as it was when the
// workbook cannot be written. The failure says why in Korean and English (print/SavedFile).
// With `progress`, the rows written so far are noted in it, and the writing stops when asked.
Result<WorkbookWritten> WriteProgressWorkbook(const QString& path, const ProgressReport& report,
                                              JobProgress* progress = nullptr);

// The confirmation's addition for texts cut to what a cell holds; empty when none was.
QString TextsCutRemark(int textsCut);

// A file name from the inquiry date: "거래처일일소요량통보일지_20240301.xlsx".
QString ProposedWorkbookName(const QString& nowDate);

}  // namespace kt
