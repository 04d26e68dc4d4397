/*
 * Points KT_SQL_TRACE at a file in a temporary folder for as long as the object lives, and reads
 * that file back as statements split on the "-- end" marker line. LastExecArguments searches those
 * statements newest first for an EXEC of the named procedure and splits what follows into values
 * with a small quote-aware scanner.
 */
#include "gui/support/SqlTraceFile.h"

#include <QFile>
#include <QRegularExpression>

namespace kt::test {

SqlTraceFile::SqlTraceFile() : path_(dir_.filePath(QStringLiteral("trace.sql"))) {
  qputenv("KT_SQL_TRACE", QFile::encodeName(path_));
}

SqlTraceFile::~SqlTraceFile() { qunsetenv("KT_SQL_TRACE"); }

QStringList SqlTraceFile::Statements() const {
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // Splitting leaves an empty piece after the last marker (and an empty trace yields one), which
  // removeAll then drops.
  QStringList statements = QString::fromUtf8(f.readAll()).split(QStringLiteral("-- end\n"));
  statements.removeAll(QString());
  return statements;
}

QStringList SqlTraceFile::LastExecArguments(const QString& procedure) const {
  // The \b after the escaped name keeps "FJFQ0107" from matching "EXEC FJFQ0107_4", since '7' and
  // '_' are both word characters.
  const QRegularExpression exec(QStringLiteral("^\\s*EXEC\\s+") +
                                QRegularExpression::escape(procedure) + QStringLiteral("\\b"));
  const QStringList statements = Statements();
  for (auto s = statements.crbegin(); s != statements.crend(); ++s) {
    const QRegularExpressionMatch m = exec.match(*s);
    if (!m.hasMatch()) continue;
    const QString rest = s->mid(m.capturedEnd());
    QStringList args;
    QString arg;
    bool quoted = false;
    for (int i = 0; i < rest.size(); ++i) {
      const QChar c = rest[i];
      if (c == QLatin1Char('\'')) {
        // Inside quotes, a doubled apostrophe is one literal: 'KR''1' becomes KR'1 and the quote
        // stays open.
        if (quoted && i + 1 < rest.size() && rest[i + 1] == QLatin1Char('\'')) {
          arg += c;
          ++i;
        } else {
          quoted = !quoted;
        }
      } else if (c == QLatin1Char(',') && !quoted) {
        args << arg.trimmed();
        arg.clear();
      } else if (quoted || !c.isSpace()) {
        arg += c;
      }
    }
    // The last value has no comma after it, so an EXEC with nothing after the name still yields
    // one empty argument.
    args << arg.trimmed();
    return args;
  }
  return {};
}

}  // namespace kt::test
