/*
 * Reads the connection items from the configuration file and hands them to the database connector.
 * Every item is read by its own ReadConfigItem call, so the file is opened again each time. A
 * ConfigError from any read becomes a failure carrying its message.
 */
#include "app/ConfigConnection.h"

#include <QDir>

#include "app/ConfigDir.h"
#include "app/ConfigStore.h"
#include "app/OperationsLog.h"
#include "database/DbConnector.h"

namespace kt {

Result<ConnectionRecord> ReadConnectionRecord() {
  try {
    // Server is item 1, user item 2 and database item 4; the password, item 3, is not read here.
    return ConnectionRecord{ReadConfigItem(1), ReadConfigItem(2), ReadConfigItem(4)};
  } catch (const ConfigError& e) {
    return Result<ConnectionRecord>::Failure(QString::fromLocal8Bit(e.what()));
  }
}

QString ResolveDatabasePath(const QString& server, const QString& database) {
  const QString s = server.trimmed().toLower();
  if (s != QLatin1String("sqlite") && s != QLatin1String("sqlite-odbc")) return database;
  if (database.isEmpty() || QDir::isAbsolutePath(database)) return database;
  return QDir(GetSystemDir()).filePath(database);
}

Status ConnectFromConfiguration(DbConnector& connector) {
  // These are declared outside the try so the failure log names whatever was read before a throw;
  // a throw on the first read leaves both empty.
  QString server, database;
  try {
    // The connector takes login, password, database and server, in that order.
    const QString user = ReadConfigItem(2);
    const QString password = ReadConfigItem(3);
    database = ReadConfigItem(4);
    server = ReadConfigItem(1);
    connector.UserID(user);
    connector.Password(password);
    connector.Database(ResolveDatabasePath(server, database));
    connector.Server(server);
  } catch (const ConfigError& e) {
    const QString reason = QString::fromLocal8Bit(e.what());
    LogDatabaseConnectFailed(server, database, reason);
    return Status::Failure(reason);
  }
  if (!connector.Connect()) {
    LogDatabaseConnectFailed(server, database, connector.LastError());
    return Status::Failure(connector.LastError());
  }
  LogDatabaseConnected(server, database);
  return Status::Ok();
}

}  // namespace kt
