#pragma once
// The progress grid SS as the screen shows a ProgressSheet: 20 columns (six hidden), numeric
// columns right-aligned, subtotal rows in their grey with blue text and a centred key block, the
// notes cells merged per fabric item. The cells come from the sheet's model when painted.

namespace kt {

class ProgressGrid;
struct ProgressSheet;

// Data rows stand 20.4 points high; subtotal rows keep the grid's default height.
inline constexpr int kProgressDataRowPx = 27;
inline constexpr int kProgressDefaultRowPx = 20;

// Headers, widths, hidden columns and the look of an empty grid.
void SetUpProgressGrid(ProgressGrid* grid);
// ClearGrid: no rows, then one empty row.
void ClearProgressGrid(ProgressGrid* grid);
// Replaces the grid's content with the sheet (one empty row for an empty result).
void ShowProgressSheet(ProgressGrid* grid, ProgressSheet sheet);

// Character units of the grid to pixels (a digit is 7 pixels, plus the cell's margins).
int ProgressUnitsToPx(double units);

}  // namespace kt
