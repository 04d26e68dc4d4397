#pragma once
// What the progress grid shows after a query: the result rows of FJFQ0107_4 in their order, with
// a subtotal row inserted wherever a fabric item ("계"), a style ("소계") or a customer ("합계")
// ends, the notes cells merged over each fabric item, and the four grand totals. Built row by
// row as the record set is read, so a query that fails part-way keeps the rows made so far.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "base/Result.h"
#include "inquiry/ProgressColumns.h"

namespace kt {

class DbRow;

enum class ProgressRowKind { Data, ItemTotal, StyleTotal, CustomerTotal };

// ordered, shipped today, shipped to date, remaining (result columns 9..12, grid columns 10..13)
using ProgressAmounts = std::array<double, 4>;

struct ProgressRow {
  ProgressRowKind kind = ProgressRowKind::Data;
  QStringList cells;          // kProgressColumnCount texts as the grid shows them
  ProgressAmounts amounts{};  // the numbers behind columns 10..13
  bool amountsValid = true;   // false for the data row whose amounts were not numbers
};

// Column 15 of `rowCount` rows from grid row `firstRow` (1-based) shown as one cell.
struct NotesMerge {
  int firstRow = 0;
  int rowCount = 0;
  bool operator==(const NotesMerge&) const = default;
};

struct ProgressSheet {
  std::vector<ProgressRow> rows;
  std::vector<NotesMerge> merges;
  ProgressAmounts totals{};
  bool complete = false;  // every result row read and the last subtotals added
  Status filled;          // a failure with its reason when the fill stopped part-way

  // The grid shows one empty row for a query that found nothing.
  bool EmptyResult() const { return complete && rows.empty(); }
};

// The level texts and looks of the subtotal rows.
QString SubtotalLabel(ProgressRowKind kind);       // "계", "소계", "합계"; empty for data rows
int SubtotalLabelColumn(ProgressRowKind kind);     // 9, 3, 2; 0 for data rows
int SubtotalGrey(ProgressRowKind kind);            // 240, 230, 220 (the row's grey); 0 for data
inline constexpr int kSubtotalTextRgb = 0x0000FA;  // blue text RGB(0, 0, 250)

// "#,##0.0": thousands separators, one decimal rounded half away from zero, "-" when negative
// (a value that rounds to zero shows without sign). The grid cells and the totals share it.
QString FormatProgressAmount(double value);

class ProgressSheetBuilder {
 public:
  // One result row (at least kProgressColumnCount columns, read as texts). Closes the groups the
  // row leaves, then appends it. A failure stops the fill; the rows made so far stay.
  Status AddResultRow(const QStringList& fields);
  // The same row as the record set reads it: the amounts are taken as numbers where the cells
  // hold numbers, so only a cell that is no number is read as text.
  Status AddResultRow(const DbRow& fields);
  // After the last row: the closing subtotals and the grand totals.
  void Finish();
  const ProgressSheet& Sheet() const { return sheet_; }
  ProgressSheet Take();

 private:
  // Closes the groups the row leaves, then appends it; `bad` names the first amount that was no
  // number (the row stops the fill then).
  Status Append(ProgressRow row, const QString& bad);
  void AddSubtotalRow(ProgressRowKind kind, const ProgressAmounts& sums, int groupRows);
  bool SameCustomer(const QStringList& f) const;
  bool SameStyle(const QStringList& f) const;
  bool SameItem(const QStringList& f) const;

  ProgressSheet sheet_;
  ProgressAmounts item_{}, style_{}, customer_{}, grand_{};
  int groupRows_ = 0;  // data rows since the last "계"
  QStringList previous_;
};

// The whole algorithm over a result held in memory (tests and tools).
ProgressSheet BuildProgressSheet(const std::vector<QStringList>& result);

}  // namespace kt
