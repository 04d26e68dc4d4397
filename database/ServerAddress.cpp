/*
 * Splits "host,port" at its first comma into trimmed parts; " db1 , " gives host "db1" and port
 * 1433.
 */
#include "database/ServerAddress.h"

namespace kt {

ServerAddress SplitServerAddress(const QString& server) {
  const qsizetype comma = server.indexOf(QLatin1Char(','));
  if (comma < 0) return {server.trimmed(), kDefaultSqlServerPort};
  const QString port = server.mid(comma + 1).trimmed();
  return {server.left(comma).trimmed(), port.isEmpty() ? kDefaultSqlServerPort : port};
}

}  // namespace kt
