#include "app/ConfiguredConnection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "base/OperationsLog.h"
#include "config/ConfigDir.h"
#include "config/ConfigStore.h"
#include "config/StateDir.h"
#include "database/DbConnector.h"

namespace kt {

bool IsEmbeddedServer(const QString& server) {
  const QString s = server.trimmed().toLower();
  return s == QLatin1String("sqlite") || s == QLatin1String("sqlite-odbc");
}

QString ResolveDatabasePath(const QString& server, const QString& database) {
  if (!IsEmbeddedServer(server)) return database;
  if (database.isEmpty() || QDir::isAbsolutePath(database)) return database;
  return QDir(TerminalStateDir()).filePath(database);
}

QString OneLine(const QString& text) {
  static const QRegularExpression lineEnds(QStringLiteral("\\s*[\\r\\n]+\\s*"));
  QString line = text.trimmed();
  line.replace(lineEnds, QStringLiteral("; "));
  return line;
}

Result<ConfigItems> ReadConfiguredItems() {
  const QString dir = GetSystemDir();
  const QFileInfo folder(dir.isEmpty() ? QStringLiteral("/") : dir);
  if (!folder.exists())
    return Result<ConfigItems>::Failure(
        QStringLiteral("configuration folder %1 does not exist").arg(folder.filePath()));
  if (!folder.isDir())
    return Result<ConfigItems>::Failure(
        QStringLiteral("configuration folder %1 is not a folder").arg(folder.filePath()));
  return ReadConfigItems();
}

Status ConnectConfiguredDatabase(DbConnector& connector, const ConfigItems& items) {
  const QString problem = ConnectionRecordProblem(items.server);
  if (!problem.isEmpty()) {
    const QString reason = QStringLiteral("%1 does not read as a connection record: %2")
                               .arg(ConfigFilePath(), problem);
    LogDatabaseConnectFailed(QString(), QString(), reason);
    return Status::Failure(reason);
  }
  // The connector takes login, password, database and server, in that order.
  connector.UserID(items.user);
  connector.Password(items.password);
  connector.Database(ResolveDatabasePath(items.server, items.database));
  connector.Server(items.server);
  QString driverText;
  if (const Status answers = ServerAnswersAtStart(connector); !answers)
    driverText = answers.error();
  else if (!connector.Connect())
    driverText = OneLine(connector.LastError());
  if (driverText.isEmpty()) {
    LogDatabaseConnected(items.server, items.database);
    return Status::Ok();
  }
  LogDatabaseConnectFailed(items.server, items.database, driverText);
  return Status::Failure(
      QStringLiteral("cannot connect to %1: %2").arg(connector.TargetText(), driverText));
}

Status ServerAnswersAtStart(const DbConnector& connector) {
  if (IsEmbeddedServer(connector.Target().server)) return Status::Ok();
  DbTarget target = connector.Target();
  target.queryTimeout = std::min(target.queryTimeout, kStartAnswerSeconds);
  DbConnector probe;
  probe.Target(target);
  // Timed from the login: Qt's driver asks for the type list as it connects, and a server hung
  // after the login may already have run out the limit there.
  QElapsedTimer asked;
  asked.start();
  if (!probe.Connect()) return Status::Failure(OneLine(probe.LastError()));
  if (probe.Answers()) return Status::Ok();
  // Plant IT must know which: a server that refused the statement at once (a missing database, a
  // login without rights) wants a change there; one that never answered wants a look at the
  // server's load or locks. The connector reads the driver's text as it reads every statement's.
  // FreeTDS gives up a connection whose server confirms no cancel either: the link then reads as
  // broken, and only the time it took (at least the wait before the cancel) tells it from a reset.
  const QString said = probe.LastError();
  const QString failure = probe.StatementFailure(said);
  const qint64 cancelMs = qint64(DbConnector::CancelAfterSeconds(target.queryTimeout)) * 1000;
  if (probe.TimedOut() || (failure != said && asked.elapsed() >= cancelMs))
    return Status::Failure(
        QStringLiteral("the server took the login but did not answer a statement within %1 s (%2)")
            .arg(target.queryTimeout)
            .arg(OneLine(said)));
  if (failure != said)
    return Status::Failure(
        QStringLiteral("the server took the login but the link broke before it answered: %1")
            .arg(OneLine(said)));
  return Status::Failure(
      QStringLiteral("the server took the login but answered a statement with an error: %1")
          .arg(OneLine(said)));
}

Status ConnectConfiguredDatabase(DbConnector& connector) {
  const Result<ConfigItems> items = ReadConfiguredItems();
  if (!items) return Status::Failure(items.error());
  return ConnectConfiguredDatabase(connector, items.value());
}

}  // namespace kt
