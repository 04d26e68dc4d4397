#pragma once
// The start-up connection: the configuration folder's connection record read into the connector
// and connected. The site check (--check) connects through the same two calls. A failure ends the
// program with the start-up box, whose text says nothing of the cause; the failure's message is the
// cause, for standard error (the journal) and for IT.

#include <QString>

#include "base/Result.h"
#include "config/ConfigStore.h"

namespace kt {

class DbConnector;

// The server items that select the embedded database: "sqlite", "sqlite-odbc" (any case).
bool IsEmbeddedServer(const QString& server);

// Where the database item points. For the embedded backends a relative name is taken in the
// terminal's state folder (config/StateDir.h), the one place the kiosk user may write: a record
// item holds at most 30 characters, so a relative name is how a site names the file.
QString ResolveDatabasePath(const QString& server, const QString& database);

// The connection record of the configuration folder, read once; a failure names the folder or
// file at fault.
Result<ConfigItems> ReadConfiguredItems();

// Connects with the record's login, password, database and server. The message of a failure is
// one line: the record at fault, or the server, port and database tried with what the driver
// said. Never the password. The outcome also goes to the operations log (kt.db).
Status ConnectConfiguredDatabase(DbConnector& connector, const ConfigItems& items);
// Both of the above.
Status ConnectConfiguredDatabase(DbConnector& connector);

// The longest the start waits for a SQL Server that took the login to answer a statement.
inline constexpr int kStartAnswerSeconds = 5;

// Whether the SQL Server `connector` is aimed at answers: a login, then one trivial statement with
// at most kStartAnswerSeconds (or query_timeout_s, when shorter) to run, on a connection of its own
// that is closed again. A server that takes logins and then hangs (a blocking lock, a server stuck
// after the login) would otherwise pass for reachable, and the terminal would start online and
// freeze at the first touch. The failure says which it was: the login's own failure as the driver
// gave it, "did not answer a statement within N s", "answered a statement with an error: TEXT"
// (the server's text), or a link that broke first. Always Ok for the embedded backends, whose
// Connect opens the file.
Status ServerAnswersAtStart(const DbConnector& connector);

// `text` on one line: line ends and the blanks around them become "; ".
QString OneLine(const QString& text);

}  // namespace kt
