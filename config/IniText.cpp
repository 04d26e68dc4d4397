/*
 * Reads one value from ini text. IniValue walks the lines in order and tracks whether the current
 * [section] matches. The text after the first '=' of the first matching key goes to ValueOf, which
 * strips one pair of quotes, and Unescape then turns the backslash escapes into characters.
 * ReadIniValue only puts a size-bounded regular-file read in front, and a file it cannot read
 * gives nullopt, just like a missing key.
 */
#include "config/IniText.h"

#include <QStringList>

#include "base/RegularFile.h"

namespace kt {
namespace {

// Each known escape takes two characters. A lone backslash at the end, or one before any other
// character, is copied and scanning goes on at the next character. For example, two backslashes
// then n give one backslash and n, not a line end.
QString Unescape(const QString& raw) {
  QString out;
  out.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const QChar c = raw[i];
    if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
      out.append(c);
      continue;
    }
    const QChar next = raw[i + 1];
    switch (next.unicode()) {
      case '0':
        out.append(QChar(0));
        break;
      case '\\':
        out.append(QLatin1Char('\\'));
        break;
      case '"':
        out.append(QLatin1Char('"'));
        break;
      case 't':
        out.append(QLatin1Char('\t'));
        break;
      case 'r':
        out.append(QLatin1Char('\r'));
        break;
      case 'n':
        out.append(QLatin1Char('\n'));
        break;
      default:
        out.append(c);
        continue;  // an ordinary backslash
    }
    ++i;
  }
  return out;
}

// Scans backwards for the last double quote with an even number of backslashes before it. For
// `"a\"b"` the final quote has none, so a\"b is unescaped to a"b. Text after that quote is
// dropped. Without such a quote (e.g. `"x`), the whole trimmed text, quote included, is unescaped.
QString ValueOf(QString raw) {
  raw = raw.trimmed();
  if (raw.size() >= 2 && raw.startsWith(QLatin1Char('"'))) {
    // The closing quote is the last unescaped one.
    for (qsizetype i = raw.size() - 1; i > 0; --i) {
      if (raw[i] != QLatin1Char('"')) continue;
      qsizetype backslashes = 0;
      for (qsizetype j = i - 1; j > 0 && raw[j] == QLatin1Char('\\'); --j) ++backslashes;
      if (backslashes % 2 == 0) return Unescape(raw.mid(1, i - 1));
    }
  }
  return Unescape(raw);
}

}  // namespace

std::optional<QString> ReadIniValue(const QString& path, const QString& section,
                                    const QString& key) {
  // Any read that ok() rejects maps to nullopt, so the caller cannot tell it from a missing key.
  const RegularFileRead file = ReadRegularFile(path, kIniFileMaxBytes);
  if (!file.ok()) return std::nullopt;
  return IniValue(file.bytes, section, key);
}

std::optional<QString> IniValue(const QByteArray& fileText, const QString& section,
                                const QString& key) {
  const QString text = QString::fromUtf8(fileText);
  bool inSection = false;
  // Splitting only on LF works for CR LF files too, because trimmed() removes the CR.
  for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
    const QString line = rawLine.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
      continue;
    // A line with '[' but no closing ']' is no section line; inside a matching section it is then
    // tested as key=value.
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      // Every header resets inSection, so a second section of the same name is searched again.
      inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inSection) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Skips lines with no '=' and lines starting with '=' (empty key).
    if (eq <= 0) continue;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) continue;
    return ValueOf(line.mid(eq + 1));
  }
  return std::nullopt;
}

}  // namespace kt
