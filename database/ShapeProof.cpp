#include "database/ShapeProof.h"

#include "database/tsql/TSqlTokens.h"

namespace kt {

namespace {

// The value a stand-in token of a translated shape stands for; -1 when the token is none.
int StandInIndex(const tsql::Token& token, const std::vector<SqlValue>& values) {
  QString text = token.text;
  if (token.kind == tsql::Tk::Str) {
    if (text.size() < 4 || !text.startsWith(QLatin1String("'\x01")) ||
        !text.endsWith(QLatin1String("\x01'")))
      return -1;
    text = text.mid(2, text.size() - 4);
  } else if (token.kind == tsql::Tk::Num) {
    const QString prefix = SqlValueStandIn(0, true).left(8);
    if (!text.startsWith(prefix)) return -1;
    text = text.mid(prefix.size());
  } else {
    return -1;
  }
  bool ok = false;
  const int index = text.toInt(&ok);
  if (!ok || index < 0 || index >= static_cast<int>(values.size()) ||
      token.text != (values[index].number
                         ? SqlValueStandIn(index, true)
                         : QLatin1Char('\'') + SqlValueStandIn(index, false) + QLatin1Char('\'')))
    return -1;
  return index;
}

}  // namespace

std::optional<ProvedShape> ProveShape(const SqlStatement& statement,
                                      const RoutineLookup& routines) {
  const Translation full = TranslateTSqlForSqlite(statement.text, routines);
  // A procedure of several statements runs them one by one, as its text.
  if (!full.ok || !full.before.empty() || full.noCount) return std::nullopt;
  const Translation shape = TranslateTSqlForSqlite(statement.shape, routines);
  std::vector<tsql::Token> tokens;
  QString error;
  if (!shape.ok || !tsql::Tokenize(shape.sql, tokens, error)) return std::nullopt;
  const QString numberMark = SqlValueStandIn(0, true).left(8);
  ProvedShape proved;
  QString withValues;
  for (const tsql::Token& token : tokens) {
    // Qt would read placeholders inside a comment too.
    if (token.kind == tsql::Tk::Comment) return std::nullopt;
    const int index = StandInIndex(token, statement.values);
    if (index < 0) {
      if (token.text.contains(QChar(1)) || token.text.contains(numberMark)) return std::nullopt;
      proved.sql += token.text;
      withValues += token.text;
      continue;
    }
    const SqlValue& v = statement.values[index];
    proved.sql += QLatin1Char('?');
    proved.order.push_back(index);
    withValues += v.number ? v.text : QLatin1Char('\'') + SqlQuoted(v.text) + QLatin1Char('\'');
  }
  if (proved.order.empty() || withValues != full.sql) return std::nullopt;
  return proved;
}

}  // namespace kt
