/*
 * Reads the configuration file, turns its comma-separated content into one record string,
 * unscrambles it and cuts fixed-width items out of it. A file in the single-line layout of earlier
 * kxconf files is checked first under strict rules; any other file goes through the general field
 * parser. The record holds one leading character and then four 30-character items. Each read
 * function reads the file anew, and no state is kept between calls.
 */
#include "config/ConfigStore.h"

#include <QStringList>
#include <optional>

#include "base/RegularFile.h"
#include "config/ConfigDir.h"
#include "config/ConfigScramble.h"

namespace kt {
namespace {

// Each field is cut to 255 bytes before its blanks are trimmed, so a longer field loses its tail
// even when that tail is blank.
constexpr int kMaxFieldLength = 255;
constexpr int kItemWidth = 30;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsSeparator(char c) { return c == ',' || IsLineEnd(c); }

// Only spaces are trimmed and tabs stay; the bytes are taken as Latin-1.
QString TrimBlanks(const QByteArray& bytes) {
  qsizetype begin = 0, end = bytes.size();
  while (begin < end && bytes[begin] == ' ') ++begin;
  while (end > begin && bytes[end - 1] == ' ') --end;
  return QString::fromLatin1(bytes.mid(begin, end - begin));
}

}  // namespace

QString ConfigFilePath() {
  return GetSystemDir() + QLatin1Char('/') + QLatin1String(kConfigFileName);
}

// Each line end counts as a comma, with CRLF counted once, so "ab", c CRLF d yields ab,c,d; a
// final line end adds no empty field, but a final comma does.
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
      // A quoted field stops at its closing quote or at a line end, and any text after the closing
      // quote up to the next separator is dropped.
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
  // Only a single line ended by a bare LF is accepted.
  if (!text.endsWith('\n') || text.endsWith("\r\n")) return std::nullopt;
  const QByteArray body = text.chopped(1);
  if (body.contains('\n') || body.contains('\r')) return std::nullopt;
  QStringList pieces;
  for (const QByteArray& field : body.split(',')) {
    QByteArray piece = field;
    // A quoted piece loses its outer quotes and may hold no other quote; commas split pieces even
    // inside quotes.
    if (field.startsWith('"')) {
      if (field.size() < 2 || !field.endsWith('"')) return std::nullopt;
      piece = field.mid(1, field.size() - 2);
      if (piece.contains('"')) return std::nullopt;
    } else {
      // An unquoted piece must contain a quote. A leading tab must appear exactly when the rest
      // starts with a space or a quote, and a trailing tab exactly when it ends with a space; both
      // tabs are dropped.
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
  // Any file the earlier layout rejects is handled by the general parser.
  if (const auto earlier = EarlierKxconfText(fileText)) return *earlier;
  return JoinConfigFields(fileText);
}

QString ConfigItemOfRecord(const QString& record, int item) {
  // Item 3, for example, is characters 61 to 90 after trimming; a short record gives a shorter or
  // empty item, and any number other than 0 to 4 gives an empty string.
  if (item == 0) return record.left(1);
  if (item < 1 || item > 4) return QString();
  return record.mid(1 + (item - 1) * kItemWidth, kItemWidth).trimmed();
}

static Result<QString> ReadConfigRecordFromFile(const QString& filePath) {
  const RegularFileRead file = ReadRegularFile(filePath, kConfigRecordMaxBytes);
  if (!file.ok())
    return Result<QString>::Failure(QStringLiteral("cannot read the configuration file ") +
                                    file.error);
  // Fields are joined before unscrambling, so each joining comma takes a value from the generator
  // like any other printable character.
  return UnscrambleConfigText(ConfigRecordText(file.bytes));
}

Result<QString> ReadConfigItemFromFile(const QString& filePath, int item) {
  const Result<QString> record = ReadConfigRecordFromFile(filePath);
  if (!record) return record;
  return ConfigItemOfRecord(record.value(), item);
}

QString ConnectionRecordProblem(const QString& server) {
  // An empty result means the server name passes.
  if (server.isEmpty()) return QStringLiteral("the server item is empty");
  for (const QChar ch : server) {
    const char16_t c = ch.unicode();
    const bool nameChar = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                          (c >= u'0' && c <= u'9') || QStringView(u".-_,:\\[]").contains(ch);
    if (!nameChar) return QStringLiteral("the server item holds characters no server name has");
  }
  return QString();
}

Result<QString> ReadConfigItem(int item) { return ReadConfigItemFromFile(ConfigFilePath(), item); }

// The file is read once, and items 1 to 4 all come from that same record; item 0 is not returned.
Result<ConfigItems> ReadConfigItemsFromFile(const QString& filePath) {
  const Result<QString> record = ReadConfigRecordFromFile(filePath);
  if (!record) return Result<ConfigItems>::Failure(record.error());
  const QString& r = record.value();
  return ConfigItems{ConfigItemOfRecord(r, 1), ConfigItemOfRecord(r, 2), ConfigItemOfRecord(r, 3),
                     ConfigItemOfRecord(r, 4)};
}

Result<ConfigItems> ReadConfigItems() { return ReadConfigItemsFromFile(ConfigFilePath()); }

}  // namespace kt
