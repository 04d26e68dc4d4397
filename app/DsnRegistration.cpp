/*
 * Writes the report data source for a configured SQL Server: a user DSN through unixODBC's
 * installer API, then a matching server section in a FreeTDS file built by WithFreeTdsServer.
 * Embedded backends are skipped. File locations follow ODBCINI and FREETDSCONF. CheckReportDsn
 * runs the same registration, so the site check writes the files too.
 */
#include "app/DsnRegistration.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <optional>

#include <odbcinst.h>

#include "app/ConfiguredConnection.h"
#include "config/ConfigStore.h"
#include "config/StateDir.h"
#include "database/ServerAddress.h"

namespace kt {
namespace {

const QString kTdsVersion = QStringLiteral("7.4");
const QString kSystemFreeTdsConf = QStringLiteral("/etc/freetds/freetds.conf");

// Asks for the first queued installer error; its text is used when the call succeeds or fills in
// any length, and a generic message otherwise.
QString OdbcInstallerError() {
  DWORD code = 0;
  char message[SQL_MAX_MESSAGE_LENGTH] = {};
  WORD length = 0;
  if (SQLInstallerError(1, &code, message, sizeof message, &length) == SQL_SUCCESS || length > 0)
    return QString::fromLocal8Bit(message);
  return QStringLiteral("odbcinst could not write it");
}

}  // namespace

QString ReportOdbcIniPath() {
  const QString path = qEnvironmentVariable("ODBCINI");
  return path.isEmpty() ? TerminalStateDir() + QStringLiteral("/odbc.ini") : path;
}

// Values already in the environment are left alone. Only what reads these variables after this
// call sees the state-folder paths.
void PointOdbcAtStateFolder() {
  if (qEnvironmentVariableIsEmpty("ODBCINI"))
    qputenv("ODBCINI", QFile::encodeName(TerminalStateDir() + QStringLiteral("/odbc.ini")));
  if (qEnvironmentVariableIsEmpty("FREETDSCONF"))
    qputenv("FREETDSCONF", QFile::encodeName(TerminalStateDir() + QStringLiteral("/freetds.conf")));
}

namespace {

constexpr char kOdbcIni[] = "odbc.ini";

bool WriteKey(const char* section, const char* key, const QString& value) {
  return SQLWritePrivateProfileString(section, key, value.toLocal8Bit().constData(), kOdbcIni);
}

bool IsSectionHeader(const QString& line) {
  const QString t = line.trimmed();
  return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

bool IsBlankOrComment(const QString& line) {
  const QString t = line.trimmed();
  return t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

}  // namespace

Status WriteReportDsn(const QString& server, const QString& user, const QString& database) {
  const QString path = ReportOdbcIniPath();
  // unixODBC writes its user file through ODBCINI, and only into a file that exists.
  qputenv("ODBCINI", QFile::encodeName(path));
  QFile file(path);
  // An empty file is created only when none exists, so an existing odbc.ini keeps its other keys.
  if (!file.exists() && !file.open(QIODevice::WriteOnly))
    return Status::Failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
  file.close();
  SQLSetConfigMode(ODBC_USER_DSN);
  // `&=` keeps writing the remaining keys after a failure; the reason reported is the installer's
  // first queued error.
  bool ok = true;
  ok &= WriteKey(kReportDsnName, "Database", database);
  ok &= WriteKey(kReportDsnName, "Description", QStringLiteral("DSN for KXCONF Report"));
  ok &= WriteKey(kReportDsnName, "Driver", QStringLiteral("FreeTDS"));
  ok &= WriteKey(kReportDsnName, "LastUser", user);
  const ServerAddress address = SplitServerAddress(server);
  ok &= WriteKey(kReportDsnName, "Server", address.host);
  ok &= WriteKey(kReportDsnName, "Port", address.port);
  ok &= WriteKey(kReportDsnName, "TDS_Version", kTdsVersion);
  // unixODBC does not list this section as a data source of its own, so the index entry that
  // other driver managers read can stand beside the DSN.
  ok &= WriteKey("ODBC Data Sources", kReportDsnName, QStringLiteral("FreeTDS"));
  // The error is fetched before the mode is restored, and the mode is restored on failure as well
  // as on success.
  const QString why = ok ? QString() : OdbcInstallerError();
  SQLSetConfigMode(ODBC_BOTH_DSN);
  if (!ok) return Status::Failure(QStringLiteral("%1: %2").arg(path, why));
  return Status::Ok();
}

QString FreeTdsConfPath() {
  const QString path = qEnvironmentVariable("FREETDSCONF");
  return path.isEmpty() ? QStringLiteral("/etc/freetds/freetds.conf") : path;
}

QString WithFreeTdsServer(const QString& conf, const QString& server) {
  QStringList lines = conf.split(QLatin1Char('\n'));
  // Splitting text that ends in \n leaves an empty last element, and empty text gives a single
  // empty element. Removing it keeps the list equal to the file's lines.
  const bool endedWithNewline = conf.isEmpty() || conf.endsWith(QLatin1Char('\n'));
  if (endedWithNewline) lines.removeLast();
  // The section keeps the configured name, so a client asking for "host,port" finds it.
  const ServerAddress address = SplitServerAddress(server);
  const QStringList block = {
      QLatin1Char('[') + server + QLatin1Char(']'), QStringLiteral("\thost = ") + address.host,
      QStringLiteral("\tport = ") + address.port, QStringLiteral("\ttds version = ") + kTdsVersion};
  qsizetype begin = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!IsSectionHeader(lines[i])) continue;
    const QString name = lines[i].trimmed().mid(1).chopped(1).trimmed();
    if (name.compare(server, Qt::CaseInsensitive) == 0) {
      begin = i;
      break;
    }
  }
  if (begin < 0) {
    // A new section is separated from non-blank text before it by one blank line.
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
    lines.append(block);
  } else {
    // For example, the lines [a], host = x, a blank line, ; note and [b] with server a give end 2.
    // Only the first two lines are replaced, and the blank line and comment stay before [b].
    qsizetype end = begin + 1;
    while (end < lines.size() && !IsSectionHeader(lines[end])) ++end;
    // Comments and blank lines just before the next section belong to that section.
    while (end > begin + 1 && IsBlankOrComment(lines[end - 1])) --end;
    lines.remove(begin, end - begin);
    for (qsizetype i = 0; i < block.size(); ++i) lines.insert(begin + i, block[i]);
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

namespace {

// The file's text; empty when it is missing; nothing when it cannot be read.
std::optional<QString> TextOf(const QString& path) {
  QFile in(path);
  if (!in.exists()) return QString();
  if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(in.readAll());
}

}  // namespace

bool WriteFreeTdsServer(const QString& confPath, const QString& server, const QString& basePath) {
  // An empty name, or one containing brackets, could not form a readable [name] header.
  if (server.isEmpty() || server.contains(QLatin1Char('[')) || server.contains(QLatin1Char(']')))
    return false;
  const std::optional<QString> base = TextOf(basePath.isEmpty() ? confPath : basePath);
  const std::optional<QString> before = TextOf(confPath);
  // An unreadable base or target stops the call before anything is written; a missing file counts
  // as empty text.
  if (!base || !before) return false;
  const QString after = WithFreeTdsServer(*base, server);
  // Unchanged text is not rewritten, so a repeated start leaves the file untouched.
  if (after == *before) return true;
  QSaveFile out(confPath);
  // QSaveFile writes a temporary file and renames it on commit; when the folder does not allow
  // that, it writes the file directly.
  out.setDirectWriteFallback(true);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(after.toUtf8());
  return out.commit();
}

Status RegisterReportDsn() noexcept {
  const Result<ConfigItems> items = ReadConfigItems();
  if (!items) return Status::Failure(items.error());
  return RegisterReportDsn(items.value());
}

Status RegisterReportDsn(const ConfigItems& items) noexcept {
  try {
    if (IsEmbeddedServer(items.server)) return Status::Ok();
    if (const Status dsn = WriteReportDsn(items.server, items.user, items.database); !dsn)
      return dsn;
    // The state folder's copy starts from the system's file, so FreeTDS's global settings stay.
    const QString conf = FreeTdsConfPath();
    // When FREETDSCONF names the state folder's own copy, the text is rebuilt from the system file
    // each time, so global settings carry over. Any other file is edited in place.
    const bool own = conf == TerminalStateDir() + QStringLiteral("/freetds.conf");
    if (!WriteFreeTdsServer(conf, items.server, own ? kSystemFreeTdsConf : QString()))
      return Status::Failure(QStringLiteral("%1: the server entry could not be written").arg(conf));
    return Status::Ok();
  } catch (...) {
    // Any exception becomes a failure here, which keeps the noexcept promise.
    return Status::Failure(QStringLiteral("registration failed"));
  }
}

CheckItem CheckReportDsn(const ConfigItems& items) {
  const QString name = QStringLiteral("report data source");
  if (IsEmbeddedServer(items.server))
    return {true, name, QStringLiteral("none for the embedded database")};
  // The check registers for real, writing both files as start-up does.
  const Status registered = RegisterReportDsn(items);
  if (!registered) return {false, name, registered.error()};
  return {true, name,
          QStringLiteral("%1 in %2, server entry in %3")
              .arg(QLatin1String(kReportDsnName), ReportOdbcIniPath(), FreeTdsConfPath())};
}

}  // namespace kt
