#pragma once
// Readable QString values in GoogleTest failure messages (control characters escaped).

#include <QString>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"';
  for (QChar c : text) {
    if (c.unicode() < 0x20) {
      static const char* hex = "0123456789ABCDEF";
      *os << "\\x" << hex[c.unicode() >> 4] << hex[c.unicode() & 15];
    } else {
      *os << QString(c).toStdString();
    }
  }
  *os << '"';
}
QT_END_NAMESPACE
