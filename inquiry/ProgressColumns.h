#pragma once
// The progress grid SS of FJFQ0107: 20 columns numbered from 1, column c holding column c - 1 of
// the FJFQ0107_4 result. The grid, the workbook and the printed report all read this one table.

#include <QString>
#include <array>

namespace kt {

inline constexpr int kProgressColumnCount = 20;

inline constexpr int kPgComCode = 1;     // customer code (hidden)
inline constexpr int kPgCustName = 2;    // customer name
inline constexpr int kPgBuyer = 3;       // buyer
inline constexpr int kPgStyleNo = 4;     // style number
inline constexpr int kPgFabric = 5;      // fabric name
inline constexpr int kPgStep = 6;        // step number of the fabric item
inline constexpr int kPgDelivery = 7;    // delivery date
inline constexpr int kPgNameNo = 8;      // item number (hidden)
inline constexpr int kPgCombo = 9;       // colour text; the "계" label stands here
inline constexpr int kPgOrdered = 10;    // ordered quantity
inline constexpr int kPgToday = 11;      // shipped on the inquiry date
inline constexpr int kPgShipped = 12;    // shipped to date
inline constexpr int kPgRemaining = 13;  // remaining quantity
inline constexpr int kPgOutCom = 14;     // shipping destination
inline constexpr int kPgNotes = 15;      // notes, merged over a fabric item's rows
inline constexpr int kPgSubCom = 16;     // (hidden)
inline constexpr int kPgOutCode = 17;    // (hidden)
inline constexpr int kPgNeedles = 18;    // needle count
inline constexpr int kPgPoNo = 19;       // PO number (hidden)
inline constexpr int kPgWsSerl = 20;     // worksheet serial (hidden)

struct ProgressColumn {
  const char* header;  // UTF-8
  double width;        // grid character units; 0 = the grid's default width
  bool hidden;
  bool numeric;  // one decimal, thousands separator, right-aligned
};

inline constexpr double kDefaultColumnUnits = 8.43;

// Indexed by column number - 1.
const std::array<ProgressColumn, kProgressColumnCount>& ProgressColumns();
inline const ProgressColumn& ProgressColumnAt(int column) { return ProgressColumns()[column - 1]; }
QString ProgressHeader(int column);
// Width in character units, the default width filled in.
double ProgressColumnUnits(int column);
inline bool IsAmountColumn(int column) { return column >= kPgOrdered && column <= kPgRemaining; }

}  // namespace kt
