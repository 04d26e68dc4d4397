#pragma once
// Connecting the program's database connector from the configuration folder, as start-up does it
// and as the site check repeats it.

#include <QString>

#include "app/Result.h"

namespace kt {

class DbConnector;

// The connection record without its password: what may be shown and logged.
struct ConnectionRecord {
  QString server;
  QString user;
  QString database;
};

// Items 1, 2 and 4 of the configuration file; a failure names the file, never its content.
Result<ConnectionRecord> ReadConnectionRecord();

// Where a relative embedded-database path points: the configuration folder.
QString ResolveDatabasePath(const QString& server, const QString& database);

// Sets the connector from items 2, 3, 4 and 1 (that order) and connects. The outcome goes to the
// operations log (server and database, never the password).
Status ConnectFromConfiguration(DbConnector& connector);

}  // namespace kt
