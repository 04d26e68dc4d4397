#pragma once
// The configured database server names its port the SQL Server client's way, "host,port";
// FreeTDS and unixODBC take host and port apart.

#include <QString>

namespace kt {

inline const QString kDefaultSqlServerPort = QStringLiteral("1433");

struct ServerAddress {
  QString host;
  QString port;
};

// Host and port of `server`, both trimmed; without a comma, or with nothing after it, the port
// is 1433.
ServerAddress SplitServerAddress(const QString& server);

}  // namespace kt
