#include "database/StatementCache.h"

#include <QSqlDatabase>

#include "database/SqliteStatement.h"
#include "database/StoredRoutines.h"
#include "database/tsql/TSqlTokens.h"

namespace kt {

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
  EmbeddedRun run;
  run.shape = Shape(statement);
  if (run.shape) return run;
  run.translation = Translate(statement.text);
  // A batch that only set a session option runs nothing, and needs no query.
  if (run.translation.ok && !run.translation.sql.trimmed().isEmpty())
    run.prepared = Prepared(run.translation.sql);
  return run;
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

KeptShape* StatementCache::Shape(const SqlStatement& statement) {
  if (!prepares_ || statement.values.empty() || !statement.ok() || !SqlTextAsBuilt(statement))
    return nullptr;
  std::optional<KeptShape>* kept = shapes_.Find(statement.shape);
  if (!kept) {
    std::optional<ProvedShape> proved =
        ProveShape(statement, [this](const QString& name) { return routines_.Find(name); });
    kept = &shapes_.Insert(
        statement.shape,
        proved ? std::optional<KeptShape>(KeptShape{std::move(*proved), QSqlQuery(), false, {}})
               : std::nullopt);
  }
  if (!kept->has_value()) return nullptr;
  KeptShape& shape = **kept;
  if (!shape.prepared) {
    // Prepared on first use; a refusal is not kept, the text runs and tells why.
    std::optional<QSqlQuery> q = PreparedOnConnection(shape.proved.sql);
    if (!q) return nullptr;
    shape.query = std::move(*q);
    shape.prepared = true;
  }
  return &shape;
}

sqlite3_stmt* StatementCache::BoundStatement(const SqlStatement& statement) {
  KeptShape* shape = Shape(statement);
  return shape ? BindShape(shape->query, shape->proved.order, statement.values, shape->room)
               : nullptr;
}

}  // namespace kt
