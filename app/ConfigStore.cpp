/*
 * Turns the configuration file into one record string and cuts numbered items out of it.
 * ReadConfigItemFromFile reads the whole file. ConfigRecordText then picks the single-line layout
 * EarlierKxconfText accepts, or else the general parser JoinConfigFields. UnscrambleConfigText
 * transforms the joined text, and ConfigItemOfRecord slices it at fixed offsets. Each
 * ReadConfigItem call repeats this whole path, and open or read errors are thrown as ConfigError
 * naming only the path.
 */
#include "app/ConfigStore.h"

#include <QFile>
#include <QStringList>
#include <optional>

#include "app/ConfigDir.h"
#include "app/ConfigScramble.h"

namespace kt {
namespace {

constexpr int kMaxFieldLength = 255;
constexpr int kItemWidth = 30;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsSeparator(char c) { return c == ',' || IsLineEnd(c); }

QString TrimBlanks(const QByteArray& bytes) {
  qsizetype begin = 0, end = bytes.size();
  while (begin < end && bytes[begin] == ' ') ++begin;
  while (end > begin && bytes[end - 1] == ' ') --end;
  return QString::fromLatin1(bytes.mid(begin, end - begin));
}

}  // namespace

QString ConfigFilePath() { return GetSystemDir() + QLatin1Char('/') + QLatin1String(kConfigFileName); }

// Joins fields split by commas or line ends into one comma-separated string, dropping the blanks
// around each field and keeping at most 255 characters of each. For example, ` "ab" , cd\r\nx`
// gives "ab,cd,x": the closing quote and the space after it are skipped, and \r\n counts as one
// separator.
QString JoinConfigFields(const QByteArray& text) {
  const qsizetype n = text.size();
  QString joined;
  qsizetype pos = 0;
  bool first = true;
  while (pos < n) {
    while (pos < n && text[pos] == ' ') ++pos;
    QString field;
    if (pos < n && text[pos] == '"') {
      const qsizetype start = ++pos;
      while (pos < n && text[pos] != '"' && !IsLineEnd(text[pos])) ++pos;
      field = TrimBlanks(text.mid(start, qMin(pos - start, qsizetype(kMaxFieldLength))));
      while (pos < n && !IsSeparator(text[pos])) ++pos;  // closing quote and whatever follows
    } else {
      const qsizetype start = pos;
      while (pos < n && !IsSeparator(text[pos])) ++pos;
      field = TrimBlanks(text.mid(start, qMin(pos - start, qsizetype(kMaxFieldLength))));
    }
    if (!first) joined.append(QLatin1Char(','));
    joined.append(field);
    first = false;
    // A line end adds no empty field at the end, so "a\n" gives "a"; a trailing comma does, so
    // "a," gives "a,".
    if (pos >= n) break;
    if (text[pos] == ',') {
      ++pos;
      if (pos >= n) joined.append(QLatin1Char(','));  // a trailing comma ends an empty field
      continue;
    }
    if (text[pos] == '\r' && pos + 1 < n && text[pos + 1] == '\n') ++pos;
    ++pos;
  }
  return joined;
}

namespace {

bool IsPrintable(const QByteArray& bytes) {
  for (char c : bytes)
    if (c < 32 || c > 126) return false;
  return true;
}

// The pieces of a file kxconf wrote before, joined by commas; nullopt for any other file.
std::optional<QString> EarlierKxconfText(const QByteArray& text) {
  // Only one line ending in a bare \n qualifies, and its pieces are not trimmed. An unquoted piece
  // must contain a quote. It has a leading tab exactly when the rest starts with a space or quote,
  // and a trailing tab exactly when it ends with a space; the tabs are dropped. For example,
  // `"ab",c"d\n` gives ab,c"d.
  if (!text.endsWith('\n') || text.endsWith("\r\n")) return std::nullopt;
  const QByteArray body = text.chopped(1);
  if (body.contains('\n') || body.contains('\r')) return std::nullopt;
  QStringList pieces;
  for (const QByteArray& field : body.split(',')) {
    QByteArray piece = field;
    if (field.startsWith('"')) {
      if (field.size() < 2 || !field.endsWith('"')) return std::nullopt;
      piece = field.mid(1, field.size() - 2);
      if (piece.contains('"')) return std::nullopt;
    } else {
      const bool tabBefore = piece.startsWith('\t');
      if (tabBefore) piece.remove(0, 1);
      const bool tabAfter = piece.endsWith('\t');
      if (tabAfter) piece.chop(1);
      if (!piece.contains('"') || tabBefore != (piece.startsWith(' ') || piece.startsWith('"')) ||
          tabAfter != piece.endsWith(' '))
        return std::nullopt;
    }
    if (!IsPrintable(piece)) return std::nullopt;
    pieces << QString::fromLatin1(piece);
  }
  return pieces.join(QLatin1Char(','));
}

}  // namespace

QString ConfigRecordText(const QByteArray& fileText) {
  if (const auto earlier = EarlierKxconfText(fileText)) return *earlier;
  return JoinConfigFields(fileText);
}

// Item 0 is the first character. Items 1 to 4 are 30-character slices starting at offset 1, so
// item 1 covers characters 1–30 and item 4 covers 91–120, each trimmed. Any other item number
// gives an empty string.
QString ConfigItemOfRecord(const QString& record, int item) {
  if (item == 0) return record.left(1);
  if (item < 1 || item > 4) return QString();
  return record.mid(1 + (item - 1) * kItemWidth, kItemWidth).trimmed();
}

QString ReadConfigItemFromFile(const QString& filePath, int item) {
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly))
    throw ConfigError("cannot open the configuration file " + filePath.toStdString());
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw ConfigError("cannot read the configuration file " + filePath.toStdString());
  file.close();
  return ConfigItemOfRecord(UnscrambleConfigText(ConfigRecordText(bytes)), item);
}

QString ReadConfigItem(int item) { return ReadConfigItemFromFile(ConfigFilePath(), item); }

}  // namespace kt
