#include "app/ConfigStore.h"

#include <QFile>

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

QString ReadConfigItemFromFile(const QString& filePath, int item) {
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly))
    throw ConfigError("cannot open the configuration file " + filePath.toStdString());
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw ConfigError("cannot read the configuration file " + filePath.toStdString());
  file.close();
  return ConfigItemOfRecord(UnscrambleConfigText(JoinConfigFields(bytes)), item);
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

}  // namespace kt
