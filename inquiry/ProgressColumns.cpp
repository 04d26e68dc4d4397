/*
 * Holds the single table of progress grid columns, built once on first use. It reads headers and
 * widths by 1-based column number.
 */
#include "inquiry/ProgressColumns.h"

namespace kt {

const std::array<ProgressColumn, kProgressColumnCount>& ProgressColumns() {
  // Entries are in column order, so entry c - 1 describes column c. Only columns 10 to 13 are
  // numeric, matching IsAmountColumn. Columns 14 and 18 have width 0 but are not hidden.
  static const std::array<ProgressColumn, kProgressColumnCount> columns{{
      {"COM_CODE", 0, true, false},      {"거래처", 6.0, false, false},
      {"BUYER", 9.0, false, false},      {"STYLE NO", 9.0, false, false},
      {"원단명", 16.0, false, false},    {"차수", 2.5, false, false},
      {"납기", 8.5, false, false},       {"NAME_NO", 0, true, false},
      {"콤보", 13.08, false, false},     {"오더량", 7.5, false, true},
      {"금일출고", 7.5, false, true},    {"출고누계", 7.5, false, true},
      {"잔량", 7.5, false, true},        {"출고처", 0, false, false},
      {"전달사항", 14.58, false, false}, {"SUB_COM", 0, true, false},
      {"OUT_COM", 0, true, false},       {"침수", 0, false, false},
      {"PO_NO", 0, true, false},         {"WS_SERL", 0, true, false},
  }};
  return columns;
}

QString ProgressHeader(int column) { return QString::fromUtf8(ProgressColumnAt(column).header); }

double ProgressColumnUnits(int column) {
  const double w = ProgressColumnAt(column).width;
  // A width of 0 becomes 8.43 units. This covers the shown columns 14 and 18 as well as the hidden
  // ones.
  return w > 0 ? w : kDefaultColumnUnits;
}

}  // namespace kt
