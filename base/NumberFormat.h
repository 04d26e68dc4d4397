#pragma once
// The numeric texts the terminal shows and writes into statements. They follow the plant's
// original program: the general format (as many digits as needed, no trailing zeros), its
// single-precision variant for weights, and the fixed "0.00" of the order board. The decimal
// point is always "." whatever the system locale, because the same texts go into SQL.

#include <QString>

namespace kt {

// General format of a double: up to 15 significant digits, no trailing zeros, no decimal point
// for a whole number, "-" when negative, exponent form "1E-05" / "1E+15" outside the plain range.
QString FormatGeneral(double value);

// General format of a single-precision value: at most seven significant digits
// (12.91f → "12.91", 40.0f → "40", 13.0f → "13").
QString FormatGeneralSingle(float value);

// The "0.00" format: two decimals, rounded half away from zero on the value's 15-digit decimal
// form (2.675 → "2.68"), a leading "-" for negative values; a value that rounds to zero shows
// "0.00" without a sign.
QString FormatFixed2(double value);

// A number as the server sends it as text: blanks at both ends, optional sign, digits with at
// most one decimal point, optional exponent ("12", "-3.25", ".5", "1.5E-05").
// False for anything else, the empty text included; *value is left untouched then.
bool ParseNumber(const QString& text, double* value);

}  // namespace kt
