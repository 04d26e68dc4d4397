#pragma once
// The embedded plant database: a SQLite file holding the plant's tables (db/schema.sql) and the
// plant's server-side routines as SQL (db/routines.sql, table KT_ROUTINE). Both SQL files are
// compiled into the program when the build embeds them (cmake/EmbeddedSql.cmake); otherwise they
// are read from the source tree's db/ folder.

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace kt {

// The schema and routine scripts the program creates a database from.
QString EmbeddedSchemaSql();
QString EmbeddedRoutinesSql();

// Splits a script of SQLite statements at the semicolons that end them, reading it with the
// statement tokenizer (tsql::Tokenize): not inside quotes, identifiers or comments, and inside
// CREATE TRIGGER only after the END that closes its body (CASE ... END inside counts too).
// Comments are dropped; statements come back without their semicolon; empty statements are left
// out. A script the tokenizer cannot read gives no statements and the reason in *error.
QStringList SplitSqlScript(const QString& script, QString* error = nullptr);

// Runs every statement of the script on the open connection, in one transaction. On the first
// failing statement everything is rolled back and *error names the statement and the reason.
bool RunSqlScript(QSqlDatabase& db, const QString& script, QString* error);

// Runs a UTF-8 SQL file (e.g. db/fixture.sql) on the open connection, as RunSqlScript.
bool LoadSqlFile(QSqlDatabase& db, const QString& sqlPath, QString* error);
// The same on a database file, through a connection of its own.
bool LoadSqlFile(const QString& dbPath, const QString& sqlPath, QString* error);

enum class ExistingFile { Refuse, Replace };

// Creates a new database file with the schema and the routines, in WAL mode. An existing file
// is refused unless `existing` is Replace (then it and its -wal/-shm files are removed first).
// A half-built file is removed again on failure.
bool CreateEmbeddedDatabase(const QString& path, QString* error,
                            ExistingFile existing = ExistingFile::Refuse);

// The repository's db/ folder: $KT_SOURCE_DIR/db when set, else the source folder the program
// was built from.
QString SourceDbDir();

// A new database for tests: CreateEmbeddedDatabase (replacing) plus db/fixture.sql.
bool CreateFixtureDatabase(const QString& path, QString* error);

}  // namespace kt
