#include "app/DsnRegistration.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <odbcinst.h>

#include "app/ConfiguredConnection.h"
#include "config/ConfigStore.h"
#include "database/ServerAddress.h"

namespace kt {
namespace {

constexpr char kOdbcIni[] = "odbc.ini";
const QString kTdsVersion = QStringLiteral("7.4");

// unixODBC refuses to write a system DSN while its odbc.ini does not exist yet. Without
// ODBCSYSINI the file is Debian's /etc/odbc.ini (the folder unixODBC is built with).
void EnsureSystemOdbcIni() {
  QString dir = qEnvironmentVariable("ODBCSYSINI");
  if (dir.isEmpty()) dir = QStringLiteral("/etc");
  QFile file(dir + QLatin1Char('/') + QLatin1String(kOdbcIni));
  if (!file.exists()) file.open(QIODevice::WriteOnly);
}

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

bool WriteReportDsn(const QString& server, const QString& user, const QString& database) {
  SQLSetConfigMode(ODBC_SYSTEM_DSN);
  EnsureSystemOdbcIni();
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
  SQLSetConfigMode(ODBC_BOTH_DSN);
  return ok;
}

QString FreeTdsConfPath() {
  const QString path = qEnvironmentVariable("FREETDSCONF");
  return path.isEmpty() ? QStringLiteral("/etc/freetds/freetds.conf") : path;
}

QString WithFreeTdsServer(const QString& conf, const QString& server) {
  QStringList lines = conf.split(QLatin1Char('\n'));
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
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
    lines.append(block);
  } else {
    qsizetype end = begin + 1;
    while (end < lines.size() && !IsSectionHeader(lines[end])) ++end;
    // Comments and blank lines just before the next section belong to that section.
    while (end > begin + 1 && IsBlankOrComment(lines[end - 1])) --end;
    lines.remove(begin, end - begin);
    for (qsizetype i = 0; i < block.size(); ++i) lines.insert(begin + i, block[i]);
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool WriteFreeTdsServer(const QString& confPath, const QString& server) {
  if (server.isEmpty() || server.contains(QLatin1Char('[')) || server.contains(QLatin1Char(']')))
    return false;
  QString before;
  QFile in(confPath);
  if (in.exists()) {
    if (!in.open(QIODevice::ReadOnly)) return false;
    before = QString::fromUtf8(in.readAll());
    in.close();
  }
  const QString after = WithFreeTdsServer(before, server);
  if (after == before) return true;
  QSaveFile out(confPath);
  out.setDirectWriteFallback(true);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(after.toUtf8());
  return out.commit();
}

void RegisterReportDsn() noexcept {
  const Result<ConfigItems> items = ReadConfigItems();
  if (items) RegisterReportDsn(items.value());
}

void RegisterReportDsn(const ConfigItems& items) noexcept {
  try {
    if (IsEmbeddedServer(items.server)) return;
    WriteReportDsn(items.server, items.user, items.database);
    WriteFreeTdsServer(FreeTdsConfPath(), items.server);
  } catch (...) {}
}

}  // namespace kt
