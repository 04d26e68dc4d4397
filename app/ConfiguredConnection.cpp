#include "app/ConfiguredConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/ConfigDir.h"
#include "app/ConfigStore.h"
#include "database/DbConnector.h"

namespace kt {

QString ResolveDatabasePath(const QString& server, const QString& database) {
  const QString s = server.trimmed().toLower();
  if (s != QLatin1String("sqlite") && s != QLatin1String("sqlite-odbc")) return database;
  if (database.isEmpty() || QDir::isAbsolutePath(database)) return database;
  return QDir(GetSystemDir()).filePath(database);
}

QString OneLine(const QString& text) {
  static const QRegularExpression lineEnds(QStringLiteral("\\s*[\\r\\n]+\\s*"));
  QString line = text.trimmed();
  line.replace(lineEnds, QStringLiteral("; "));
  return line;
}

Status ConnectConfiguredDatabase(DbConnector& connector) {
  const QString dir = GetSystemDir();
  const QFileInfo folder(dir.isEmpty() ? QStringLiteral("/") : dir);
  if (!folder.exists())
    return Status::Failure(
        QStringLiteral("configuration folder %1 does not exist")
            .arg(folder.filePath()));
  if (!folder.isDir())
    return Status::Failure(QStringLiteral("configuration folder %1 is not a folder").arg(folder.filePath()));

  QString user, password, database, server;
  try {
    user = ReadConfigItem(2);
    password = ReadConfigItem(3);
    database = ReadConfigItem(4);
    server = ReadConfigItem(1);
  } catch (const ConfigError& e) {
    return Status::Failure(QString::fromStdString(e.what()));
  }
  const QString problem = ConnectionRecordProblem(server);
  if (!problem.isEmpty())
    return Status::Failure(QStringLiteral("%1 does not read as a connection record: %2")
                               .arg(ConfigFilePath(), problem));

  connector.UserID(user);
  connector.Password(password);
  connector.Database(ResolveDatabasePath(server, database));
  connector.Server(server);
  if (connector.Connect()) return Status::Ok();
  return Status::Failure(QStringLiteral("cannot connect to %1: %2")
                             .arg(connector.TargetText(), OneLine(connector.LastError())));
}

}  // namespace kt
