#include "config/IniCheck.h"

#include <QHash>
#include <QStringDecoder>
#include <vector>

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
  // A key given again in its section, or in another section of the same name: the reader takes
  // the first (IniValue), which nobody reading the file from the bottom would guess.
  struct Given {
    QString section, key;
    qsizetype firstLine = 0;
    int times = 0;
  };
  std::vector<Given> given;
  QHash<QString, size_t> givenAt;  // "section\nkey" in lower case -> index in `given`
  QString section;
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
      else
        section = line.mid(1, line.size() - 2).trimmed();
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) {
      problems
          << QStringLiteral("line %1: \"%2\" is not a key=value line").arg(i + 1).arg(Shown(line));
      continue;
    }
    const QString key = line.left(eq).trimmed();
    const QString id = section.toLower() + QLatin1Char('\n') + key.toLower();
    const auto at = givenAt.constFind(id);
    if (at == givenAt.constEnd()) {
      givenAt.insert(id, given.size());
      given.push_back({section, key, i + 1, 1});
    } else {
      ++given[*at].times;
    }
  }
  for (const Given& g : given) {
    if (g.times < 2) continue;
    const QString times =
        g.times == 2 ? QStringLiteral("twice") : QStringLiteral("%1 times").arg(g.times);
    problems << QStringLiteral("[%1] %2 given %3, line %4 used")
                    .arg(g.section, g.key, times)
                    .arg(g.firstLine);
  }
  return problems;
}

}  // namespace kt
