#include "app/ConfigStore.h"

#include "app/ConfigDir.h"
#include "app/ConfigScramble.h"
#include "app/RegularFile.h"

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
      field = QString::fromLatin1(text.mid(start, qMin(pos - start, qsizetype(kMaxFieldLength))));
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

QString ConfigItemOfRecord(const QString& record, int item) {
  if (item == 0) return record.left(1);
  if (item < 1 || item > 4) return QString();
  return record.mid(1 + (item - 1) * kItemWidth, kItemWidth).trimmed();
}

static QString ReadConfigRecordFromFile(const QString& filePath) {
  const RegularFileRead file = ReadRegularFile(filePath, kConfigRecordMaxBytes);
  if (!file.ok()) throw ConfigError("cannot read the configuration file " + file.error.toStdString());
  return UnscrambleConfigText(JoinConfigFields(file.bytes));
}

QString ReadConfigItemFromFile(const QString& filePath, int item) {
  return ConfigItemOfRecord(ReadConfigRecordFromFile(filePath), item);
}

QString ConnectionRecordProblem(const QString& server) {
  if (server.isEmpty()) return QStringLiteral("the server item is empty");
  for (const QChar ch : server) {
    const char16_t c = ch.unicode();
    const bool nameChar = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                          (c >= u'0' && c <= u'9') || QStringView(u".-_,:\\[]").contains(ch);
    if (!nameChar) return QStringLiteral("the server item holds characters no server name has");
  }
  return QString();
}

QString ReadConfigItem(int item) { return ReadConfigItemFromFile(ConfigFilePath(), item); }

ConfigItems ReadConfigItemsFromFile(const QString& filePath) {
  const QString record = ReadConfigRecordFromFile(filePath);
  return {ConfigItemOfRecord(record, 1), ConfigItemOfRecord(record, 2), ConfigItemOfRecord(record, 3),
          ConfigItemOfRecord(record, 4)};
}

ConfigItems ReadConfigItems() { return ReadConfigItemsFromFile(ConfigFilePath()); }

}  // namespace kt
