#pragma once
// What the embedded backends keep of the statements they ran, so that the next run of the same
// text or the same shape skips the work: T-SQL translations, queries prepared by Qt's SQLite
// driver, and statement shapes prepared once with their values bound. Everything kept belongs to
// one connection and goes when it is opened anew: a prepared query must not outlive it.

#include <QSqlQuery>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/RecentCache.h"
#include "database/ShapeProof.h"
#include "database/SqlBuilder.h"
#include "database/tsql/TSqlDialect.h"

struct sqlite3_stmt;

namespace kt {

class StoredRoutines;

// A statement shape kept prepared for every statement that differs from it only in its values:
// its SQLite text with a "?" where each value goes, which value each "?" takes (ShapeProof.h), the
// query prepared for it, and room for the values' ASCII texts while they are bound (BindShape).
// The query lives with its shape: a save finds both with one look-up, and the board and list
// texts never push it out.
struct KeptShape {
  ProvedShape proved;
  QSqlQuery query;
  bool prepared = false;
  std::string room;
};

// How a statement runs on the embedded backends, the cache's one answer for it: with its values
// bound to `shape` where its shape binds (database/SqliteStatement.h, RunBound), else as
// `translation` (not ok, with the reason, where the dialect refuses it) through `prepared`, the
// query kept prepared for the translation's text, or a fresh query where it has none.
struct EmbeddedRun {
  KeptShape* shape = nullptr;
  Translation translation;
  QSqlQuery* prepared = nullptr;
};

class StatementCache {
 public:
  // `connection`: the Qt SQL connection name the queries are prepared on; `routines` translates
  // the calls of the plant's procedures and functions.
  StatementCache(QString connection, StoredRoutines& routines);
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // A connection opened (`prepares`: on Qt's own SQLite driver, whose statements can be kept
  // prepared) or closed (false). Opening forgets everything kept for the connection before.
  void Open(bool prepares);
  void Close() { prepares_ = false; }
  // Lets go of everything kept, before the connection itself closes.
  void Clear();

  // Lets go of the translations and prepared queries kept by statement text. Such a text carries
  // its values: the order board's names its job date and shift, so once the terminal works in
  // another shift the texts kept for the one before never run again, and each board's takes some
  // 80 KB. The queries kept by shape (values bound) and the save's own stay.
  void ForgetStatementTexts();
  // Statement texts kept now, translated or prepared (for measuring).
  int KeptStatementTexts() const { return translations_.Size() + prepared_.Size(); }

  // The one question a record set asks of the cache for each statement it runs, answered with
  // everything it takes to run it: the record set comes back for nothing more.
  EmbeddedRun ForRun(const SqlStatement& statement);

  // The SQLite text of a T-SQL statement for the embedded backends, kept by statement text.
  Translation Translate(const QString& tsql);
  // On the embedded SQLite backend, a query prepared for `sql` and kept for the next run of the
  // same text; nullptr where the text must run unprepared (other backends, a closed connection, a
  // comment Qt would read placeholders in, a text SQLite refuses: running it unprepared reports
  // why).
  QSqlQuery* Prepared(const QString& sql);
  // The same for the statements every save runs (BEGIN, COMMIT, ROLLBACK), kept apart: the board
  // and list texts of every machine pressed would push them out of the cache above, and every
  // save would prepare them again inside the write lock.
  QSqlQuery* Pinned(const QString& sql);
  // On the embedded SQLite backend, the shape kept prepared for the statement: statements that
  // differ only in their values (every saved roll) are translated and prepared once. nullptr
  // where the statement must run as its text: other backends, a statement without values or
  // changed after it was built, a shape whose translation does not carry its values through
  // unchanged, a shape SQLite refuses to prepare now (not kept: the text runs and tells why).
  KeptShape* Shape(const SqlStatement& statement);
  // The statement of Shape with the statement's values bound, ready to step, as a run steps it:
  // step it while `statement` lives, then ReleaseStatement (database/SqliteStatement.h). nullptr
  // where Shape has none or a value does not bind.
  sqlite3_stmt* BoundStatement(const SqlStatement& statement);

 private:
  // The query kept in `kept` for `sql`, prepared on first use; nullptr when SQLite refuses the
  // text.
  QSqlQuery* KeptPrepared(const QString& sql, RecentCache<QSqlQuery>& kept);
  // A forward-only query on the connection prepared for `sql`; none when SQLite refuses it.
  std::optional<QSqlQuery> PreparedOnConnection(const QString& sql);
  // The translation of `tsql` made afresh, not kept.
  Translation TranslateNow(const QString& tsql);

  QString connection_;
  StoredRoutines& routines_;
  bool prepares_ = false;
  RecentCache<Translation> translations_{64};
  RecentCache<QSqlQuery> prepared_{32};
  RecentCache<QSqlQuery> pinned_{16};
  // Keyed by the statement shape; empty for a shape that must run as text.
  RecentCache<std::optional<KeptShape>> shapes_{64};
};

}  // namespace kt
