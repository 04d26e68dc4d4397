#include "config/IniCheck.h"

#include <QStringDecoder>

namespace kt {

namespace {

// Enough to show which line is meant without filling the log with a binary's bytes.
QString Shown(const QString& line) {
  constexpr qsizetype kShown = 40;
  return line.size() <= kShown ? line : line.left(kShown) + QStringLiteral("…");
}

}  // namespace

QStringList IniProblems(const QByteArray& fileText) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(fileText);
  if (utf8.hasError() || fileText.contains('\0'))
    return {QStringLiteral("not a text file in UTF-8")};
  QStringList problems;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
      continue;
    if (line.startsWith(QLatin1Char('['))) {
      if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
        problems << QStringLiteral("line %1: \"%2\" is not a [section] line")
                        .arg(i + 1)
                        .arg(Shown(line));
      continue;
    }
    if (line.indexOf(QLatin1Char('=')) <= 0)
      problems
          << QStringLiteral("line %1: \"%2\" is not a key=value line").arg(i + 1).arg(Shown(line));
  }
  return problems;
}

}  // namespace kt
