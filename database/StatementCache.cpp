#include "database/StatementCache.h"

#include <QSqlDatabase>

#include <sqlite3.h>

#include "database/SqliteStatement.h"
#include "database/StoredRoutines.h"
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

StatementCache::StatementCache(QString connection, StoredRoutines& routines)
    : connection_(std::move(connection)), routines_(routines) {}

void StatementCache::Open(bool prepares) {
  Clear();
  prepares_ = prepares;
}

void StatementCache::Clear() {
  prepares_ = false;
  translations_.Clear();
  prepared_.Clear();
  pinned_.Clear();
  shapes_.Clear();
}

void StatementCache::ForgetStatementTexts() {
  translations_.Clear();
  prepared_.Clear();
}

EmbeddedRun StatementCache::ForRun(const SqlStatement& statement) {
  if (sqlite3_stmt* bound = BoundStatement(statement)) return {bound, Translation()};
  return {nullptr, Translate(statement.text)};
}

Translation StatementCache::TranslateNow(const QString& tsql) {
  return TranslateTSqlForSqlite(tsql, [this](const QString& name) { return routines_.Find(name); });
}

Translation StatementCache::Translate(const QString& tsql) {
  if (const Translation* kept = translations_.Find(tsql)) return *kept;
  const Translation t = TranslateNow(tsql);
  // A refused statement is refused again quickly enough; only what runs is worth keeping.
  if (t.ok) translations_.Insert(tsql, t);
  return t;
}

QSqlQuery* StatementCache::Prepared(const QString& sql) {
  if (!prepares_) return nullptr;
  if (QSqlQuery* kept = prepared_.Find(sql)) return kept;
  // Qt reads ":name" and "?" outside quotes as placeholders, also inside comments; the statement
  // tokens show that nothing but string literals and names can hold them here.
  std::vector<tsql::Token> tokens;
  QString error;
  if (!tsql::Tokenize(sql, tokens, error)) return nullptr;
  for (const tsql::Token& t : tokens)
    if (t.kind == tsql::Tk::Comment) return nullptr;
  return KeptPrepared(sql, prepared_);
}

QSqlQuery* StatementCache::Pinned(const QString& sql) {
  return prepares_ ? KeptPrepared(sql, pinned_) : nullptr;
}

QSqlQuery* StatementCache::KeptPrepared(const QString& sql, RecentCache<QSqlQuery>& kept) {
  if (QSqlQuery* found = kept.Find(sql)) return found;
  std::optional<QSqlQuery> q = PreparedOnConnection(sql);
  return q ? &kept.Insert(sql, std::move(*q)) : nullptr;
}

std::optional<QSqlQuery> StatementCache::PreparedOnConnection(const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.setForwardOnly(true);
  if (!q.prepare(sql)) return std::nullopt;
  return q;
}

std::optional<StatementCache::BoundShape> StatementCache::ProveShape(
    const SqlStatement& statement) {
  // The shape's translation must be the statement's own translation with each value in the place
  // of its stand-in; then binding the values gives SQLite the very statement the text would.
  const Translation full = Translate(statement.text);
  // A procedure of several statements runs them one by one, as its text.
  if (!full.ok || !full.before.empty() || full.noCount) return std::nullopt;
  const Translation shape = TranslateNow(statement.shape);
  std::vector<tsql::Token> tokens;
  QString error;
  if (!shape.ok || !tsql::Tokenize(shape.sql, tokens, error)) return std::nullopt;
  const QString numberMark = SqlValueStandIn(0, true).left(8);
  BoundShape bound;
  QString withValues;
  for (const tsql::Token& token : tokens) {
    // Qt would read placeholders inside a comment too.
    if (token.kind == tsql::Tk::Comment) return std::nullopt;
    const int index = StandInIndex(token, statement.values);
    if (index < 0) {
      if (token.text.contains(QChar(1)) || token.text.contains(numberMark)) return std::nullopt;
      bound.sql += token.text;
      withValues += token.text;
      continue;
    }
    const SqlValue& v = statement.values[index];
    bound.sql += QLatin1Char('?');
    bound.order.push_back(index);
    withValues += v.number ? v.text : QLatin1Char('\'') + SqlQuoted(v.text) + QLatin1Char('\'');
  }
  if (bound.order.empty() || withValues != full.sql) return std::nullopt;
  return bound;
}

sqlite3_stmt* StatementCache::BoundStatement(const SqlStatement& statement) {
  if (!prepares_ || statement.values.empty() || !statement.ok() || !SqlTextAsBuilt(statement))
    return nullptr;
  std::optional<BoundShape>* shape = shapes_.Find(statement.shape);
  if (!shape) shape = &shapes_.Insert(statement.shape, ProveShape(statement));
  if (!shape->has_value()) return nullptr;
  BoundShape& bound = **shape;
  sqlite3_stmt* prepared = StatementOf(bound.query);
  if (!prepared) {
    // Prepared on first use; a refusal is not kept, the text runs and tells why.
    std::optional<QSqlQuery> q = PreparedOnConnection(bound.sql);
    if (!q) return nullptr;
    bound.query = std::move(*q);
    prepared = StatementOf(bound.query);
    if (!prepared) return nullptr;
  }
  // Whatever a run through the query left standing (a row, a reading transaction) ends here.
  sqlite3_reset(prepared);
  // Room for every text at once: a text bound from it must not move while the others are bound.
  qsizetype room = 0;
  for (const int index : bound.order) room += statement.values[index].text.size();
  bound.room.resize(static_cast<size_t>(room));
  room = 0;
  for (size_t k = 0; k < bound.order.size(); ++k) {
    const SqlValue& value = statement.values[bound.order[k]];
    char* at = bound.room.data() + room;
    room += value.text.size();
    if (!BindSqlValue(prepared, static_cast<int>(k) + 1, value, at)) {
      ReleaseStatement(prepared);
      return nullptr;
    }
  }
  return prepared;
}

}  // namespace kt
