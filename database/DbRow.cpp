#include "database/DbRow.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QSqlQuery>
#include <charconv>
#include <cmath>

#include "base/NumberFormat.h"

namespace kt {

namespace {

bool IsAscii(const unsigned char* bytes, int length) {
  unsigned char any = 0;
  for (int i = 0; i < length; ++i) any |= bytes[i];
  return any < 0x80;
}

// Well-formed UTF-8 that SQLite's own conversion reads as every decoder does: no overlong form,
// no surrogate, nothing past U+10FFFF, and none of the three code points it treats otherwise
// (U+FFFE and U+FFFF become U+FFFD there; a byte order mark is left to it).
bool IsPlainUtf8(const unsigned char* bytes, int length) {
  for (int i = 0; i < length;) {
    const unsigned lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int size = 0;
    char32_t point = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
      size = 2, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      size = 3, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      size = 4, point = lead & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (length - i < size) return false;
    for (int k = 1; k < size; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      point = (point << 6) | (bytes[i + k] & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) ||
        point == 0xFFFE || point == 0xFFFF || point == 0xFEFF)
      return false;
    i += size;
  }
  return true;
}

// Plain UTF-8 (IsPlainUtf8) that decodes to exactly `text`, without making the decoded copy.
bool Utf8Equals(const unsigned char* bytes, int length, const QString& text) {
  const QChar* out = text.constData();
  const QChar* const end = out + text.size();
  for (int i = 0; i < length;) {
    const unsigned lead = bytes[i];
    char32_t point;
    if (lead < 0x80) {
      point = lead, i += 1;
    } else if ((lead & 0xE0) == 0xC0) {
      point = ((lead & 0x1Fu) << 6) | (bytes[i + 1] & 0x3Fu), i += 2;
    } else if ((lead & 0xF0) == 0xE0) {
      point = ((lead & 0x0Fu) << 12) | ((bytes[i + 1] & 0x3Fu) << 6) | (bytes[i + 2] & 0x3Fu);
      i += 3;
    } else {
      point = ((lead & 0x07u) << 18) | ((bytes[i + 1] & 0x3Fu) << 12) |
              ((bytes[i + 2] & 0x3Fu) << 6) | (bytes[i + 3] & 0x3Fu);
      i += 4;
    }
    if (point < 0x10000) {
      if (out == end || out->unicode() != point) return false;
      ++out;
    } else {
      if (end - out < 2 || out[0] != QChar::highSurrogate(point) ||
          out[1] != QChar::lowSurrogate(point))
        return false;
      out += 2;
    }
  }
  return out == end;
}

// `text` as a QString, or `same` itself when it reads the same.
QString OrSame(QLatin1StringView text, const QString& same) {
  return !same.isNull() && text == same ? same : QString(text);
}
QString OrSame(QString text, const QString& same) {
  return !same.isNull() && text == same ? same : text;
}

// QString::number(value, 'g', 15), written from the value's shortest exact form where that has
// at most 15 digits (then it is also the 15-digit rounding) and the value is a normal number;
// anything else takes Qt's own conversion. Qt's goes through a fixed-precision conversion,
// which for many values (0.1 + 0.2) falls back to arbitrary-precision arithmetic.
QString General15(double value, const QString& same) {
  const auto byQt = [&] { return OrSame(QString::number(value, 'g', 15), same); };
  if (!std::isnormal(value)) return byQt();
  char sci[40];
  const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  char digits[24];
  int n = 0;
  const char* p = sci;
  const bool negative = *p == '-';
  if (negative) ++p;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p == '.') continue;
    if (n == 15) return byQt();
    digits[n++] = *p;
  }
  int exponent = 0;
  const char* x = p + 1;
  if (x < res.ptr && *x == '+') ++x;
  std::from_chars(x, res.ptr, exponent);
  char out[48];
  int t = 0;
  if (negative) out[t++] = '-';
  const int point = exponent + 1;  // digits left of the decimal point
  if (point > -4 && point <= 15) {
    if (point <= 0) {
      out[t++] = '0';
      out[t++] = '.';
      for (int i = 0; i < -point; ++i) out[t++] = '0';
      for (int i = 0; i < n; ++i) out[t++] = digits[i];
    } else {
      for (int i = 0; i < point; ++i) out[t++] = i < n ? digits[i] : '0';
      if (n > point) out[t++] = '.';
      for (int i = point; i < n; ++i) out[t++] = digits[i];
    }
  } else {
    out[t++] = digits[0];
    if (n > 1) out[t++] = '.';
    for (int i = 1; i < n; ++i) out[t++] = digits[i];
    out[t++] = 'e';
    out[t++] = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    if (e >= 100) out[t++] = char('0' + e / 100);
    out[t++] = char('0' + e / 10 % 10);
    out[t++] = char('0' + e % 10);
  }
  return OrSame(QLatin1StringView(out, t), same);
}

}  // namespace

QString CellText(const QVariant& value) {
  if (value.isNull()) return QString();
  // Whole doubles read as "20", not "20.0", and fractions keep their shortest exact form.
  if (value.typeId() == QMetaType::Double) return General15(value.toDouble(), QString());
  return value.toString();
}

bool NumberOfReal(double value, double* number) {
  if (std::isfinite(value)) {
    // The shortest form that reads back as the value; with at most 15 significant digits it is
    // also the 15-digit text's rounding, which therefore reads back as the value itself.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* p = buf; p < res.ptr && *p != 'e'; ++p) digits += *p >= '0' && *p <= '9';
    if (res.ec == std::errc() && digits <= 15) {
      // -0 shows as "0", which reads back as 0.
      *number = value == 0 ? 0.0 : value;
      return true;
    }
  }
  // 16 or 17 digits (0.1 + 0.2), infinities: the text itself decides.
  return ParseNumber(QString::number(value, 'g', 15), number);
}

DbRow::DbRow(sqlite3_stmt* statement)
    : statement_(statement), columns_(sqlite3_column_count(statement)) {}

DbRow::DbRow(const QSqlQuery& query, int columns) : query_(&query), columns_(columns) {}

QString DbRow::Text(int column) const { return Text(column, QString()); }

QString DbRow::Text(int column, const QString& same) const {
  if (column < 0 || column >= columns_) return QString();
  if (query_) {
    return OrSame(CellText(query_->value(column)), same);
  }
  // As Qt's SQLite driver reads each type, then as CellText shows it.
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_NULL:
      return QString();
    case SQLITE_INTEGER: {
      // QString::number's digits, compared before a copy is made.
      char digits[24];
      const auto end =
          std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(statement_, column));
      return OrSame(QLatin1StringView(digits, end.ptr - digits), same);
    }
    case SQLITE_FLOAT:
      return General15(sqlite3_column_double(statement_, column), same);
    case SQLITE_BLOB: {
      const auto* blob = static_cast<const char*>(sqlite3_column_blob(statement_, column));
      return OrSame(QString::fromUtf8(QByteArray(blob, sqlite3_column_bytes(statement_, column))),
                    same);
    }
    default:
      break;
  }
  // Texts are read as stored, without SQLite converting (and keeping) a UTF-16 copy: plain
  // ASCII is its bytes widened, well-formed UTF-8 decodes as SQLite would decode it. Anything
  // else takes SQLite's own conversion, so an invalid byte reads as it always did.
  const auto* bytes = sqlite3_column_text(statement_, column);
  const int length = sqlite3_column_bytes(statement_, column);
  if (bytes && IsAscii(bytes, length))
    return OrSame(QLatin1StringView(reinterpret_cast<const char*>(bytes), length), same);
  if (bytes && IsPlainUtf8(bytes, length)) {
    if (!same.isNull() && Utf8Equals(bytes, length, same)) return same;
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes), length);
  }
  const QStringView text(static_cast<const QChar*>(sqlite3_column_text16(statement_, column)),
                         sqlite3_column_bytes16(statement_, column) / int(sizeof(QChar)));
  return !same.isNull() && text == same ? same : text.toString();
}

bool DbRow::Number(int column, double* number) const {
  if (column < 0 || column >= columns_) return false;
  if (query_) {
    const QVariant v = query_->value(column);
    switch (v.typeId()) {
      case QMetaType::Double:
        return !v.isNull() && NumberOfReal(v.toDouble(), number);
      case QMetaType::LongLong:
      case QMetaType::Int:
        if (v.isNull()) return false;
        // The decimal text of a whole number reads back as its nearest double.
        *number = static_cast<double>(v.toLongLong());
        return true;
      default:
        return ParseNumber(CellText(v), number);
    }
  }
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_NULL:
      return false;
    case SQLITE_INTEGER:
      *number = static_cast<double>(sqlite3_column_int64(statement_, column));
      return true;
    case SQLITE_FLOAT:
      return NumberOfReal(sqlite3_column_double(statement_, column), number);
    default:
      return ParseNumber(Text(column), number);
  }
}

}  // namespace kt
