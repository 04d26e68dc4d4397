#pragma once
// What one order slot of the board shows, worked out from the order's row of the board query.
// The window controller applies it to BTNORD(i), BTNEND(i), LBLORD_WORKER(i), LBLORD_TARGETS(i),
// LBLORD_MAKE(i) and LBLMI(i).

#include <QString>

#include "base/Result.h"
#include "terminal/BoardColumns.h"
#include "terminal/TerminalColours.h"

namespace kt {

// Top of the worker name label, in twips: raised when the name needs two lines.
inline constexpr int kWorkerTopTwoLines = 690;
inline constexpr int kWorkerTopOneLine = 810;
// measuredWidth: width of the name on one line (LBLORD_WORKER1); labelWidth: LBLORD_WORKER's.
inline constexpr int WorkerLabelTop(int measuredWidth, int labelWidth) {
  return measuredWidth > labelWidth ? kWorkerTopTwoLines : kWorkerTopOneLine;
}

// A cell of the order's row as a number; a failure names `what` and the cell's text.
Result<double> ReadNumber(const BoardRow& row, int col, const char* what);

// Font size of the order button from the caption's length before the remaining-quantity text.
int OrderButtonFontSize(int captionLength);

struct BoardSlotView {
  QString orderText;       // BTNORD caption, remaining-quantity text included
  int orderFontSize = 12;  // BTNORD font size
  VbColor orderBackColour = kOrderNormal;
  bool overProduced = false;  // MAKE_JAN above 0: the order pick refuses it

  QString workerName;  // LBLORD_WORKER and LBLORD_WORKER1 captions

  QString targetText;  // LBLORD_TARGETS, "0.00"
  VbColor targetColour = kSystemButtonText;
  QString madeText;  // LBLORD_MAKE, "0.00"
  VbColor madeColour = kSystemButtonText;
  QString shortfallText;  // LBLMI, "0.00"
  VbColor shortfallColour = kColourShortfall;
  bool shortfallPositive = true;

  bool closeVisible = true;  // BTNEND visible
  VbColor closeBackColour = kOrderNormal;
};

// row: the order's query row (columns as SS holds them); rowCount: number of orders loaded.
// A weight or MAKE_JAN value that is not a number is a failure naming it.
Result<BoardSlotView> BoardSlotFor(const BoardRow& row, int rowCount);

}  // namespace kt
