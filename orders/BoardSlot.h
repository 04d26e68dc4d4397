#pragma once
// What one order slot of the board shows, worked out from the order's row of the board query.
// The window controller applies it to BTNORD(i), BTNEND(i), LBLORD_WORKER(i), LBLORD_TARGETS(i),
// LBLORD_MAKE(i) and LBLMI(i).

#include <QString>
#include <QtGlobal>

#include "orders/BoardColumns.h"

namespace kt {

// Colours as 24-bit numbers, red in the low byte (0xBBGGRR).
inline constexpr quint32 kColourOverProduced = 0x8080FF;  // light red: order or slot over target
inline constexpr quint32 kColourOrderNormal = 0xE6D9D9;   // pale blue-grey
inline constexpr quint32 kColourZeroWeight = 0x808080;    // grey text for a target or made of 0 or less
inline constexpr quint32 kColourShortfall = 0x0000C0;     // dark red text: weight still missing
inline constexpr quint32 kColourFulfilled = 0x0080FF;     // orange text: nothing missing
// Not a colour: the system's button-text colour (high bit set), the palette's ButtonText.
inline constexpr quint32 kColourSystemButtonText = 0x80000012;
inline constexpr bool IsSystemColour(quint32 colour) { return (colour & 0x80000000u) != 0; }

// Top of the worker name label, in twips: raised when the name needs two lines.
inline constexpr int kWorkerTopTwoLines = 690;
inline constexpr int kWorkerTopOneLine = 810;
// measuredWidth: width of the name on one line (LBLORD_WORKER1); labelWidth: LBLORD_WORKER's.
inline constexpr int WorkerLabelTop(int measuredWidth, int labelWidth) {
  return measuredWidth > labelWidth ? kWorkerTopTwoLines : kWorkerTopOneLine;
}

// Reads a cell of the order's row as a number; otherwise *error names `what` and the text.
bool ReadNumber(const BoardRow& row, int col, const char* what, double* value, QString* error);

// Font size of the order button from the caption's length before the remaining-quantity text.
int OrderButtonFontSize(int captionLength);

struct BoardSlotView {
  QString orderText;        // BTNORD caption, remaining-quantity text included
  int orderFontSize = 12;   // BTNORD font size
  quint32 orderBackColour = kColourOrderNormal;
  bool overProduced = false;  // MAKE_JAN above 0: the order pick refuses it

  QString workerName;       // LBLORD_WORKER and LBLORD_WORKER1 captions

  QString targetText;       // LBLORD_TARGETS, "0.00"
  quint32 targetColour = kColourSystemButtonText;
  QString madeText;         // LBLORD_MAKE, "0.00"
  quint32 madeColour = kColourSystemButtonText;
  QString shortfallText;    // LBLMI, "0.00"
  quint32 shortfallColour = kColourShortfall;
  bool shortfallPositive = true;

  bool closeVisible = true;  // BTNEND visible
  quint32 closeBackColour = kColourOrderNormal;

  QString error;  // not empty: a weight or MAKE_JAN value was not a number; nothing above applies
  bool ok() const { return error.isEmpty(); }
};

// row: the order's query row (columns as SS holds them); rowCount: number of orders loaded.
BoardSlotView BoardSlotFor(const BoardRow& row, int rowCount);

}  // namespace kt
