#include "app/gui/TerminalStartup.h"

#include <QDir>

#include <cstdio>

#include "app/ConfigDir.h"
#include "app/ConfigStore.h"
#include "app/DsnRegistration.h"
#include "app/Messages.h"
#include "app/SiteSettings.h"
#include "app/gui/MessageBoxes.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt {

namespace {

const QString kAlreadyRunningText = QStringLiteral(
    "프로그램이 이미 실행중입니다.     \r\n\r\nThe program is already running.     ");

}  // namespace

QString ResolveDatabasePath(const QString& server, const QString& database) {
  const QString s = server.trimmed().toLower();
  if (s != QLatin1String("sqlite") && s != QLatin1String("sqlite-odbc")) return database;
  if (database.isEmpty() || QDir::isAbsolutePath(database)) return database;
  return QDir(GetSystemDir()).filePath(database);
}

TerminalStartup::TerminalStartup(QString lockPath, const Clock* clock)
    : guard_(std::move(lockPath)), clock_(clock ? clock : &systemClock_) {}

TerminalStartup::~TerminalStartup() = default;

bool TerminalStartup::ConnectDatabase(const ConfigItems& items) {
  // The connector takes login, password, database and server, in that order.
  connector_.UserID(items.user);
  connector_.Password(items.password);
  connector_.Database(ResolveDatabasePath(items.server, items.database));
  connector_.Server(items.server);
  if (connector_.Connect()) return true;
  ReportStartupFailure(connector_.LastError());
  return false;
}

void TerminalStartup::ReportStartupFailure(const QString& reason) {
  // The box is all the operator needs; plant IT finds the reason on standard error.
  std::fprintf(stderr, "knit-terminal: %s\n", reason.toLocal8Bit().constData());
  ShowMessage(nullptr, msg::kStartupFailureTitle, msg::kStartupFailureText, QMessageBox::Warning);
}

TerminalWindow* TerminalStartup::Start() {
  switch (guard_.Acquire()) {
    case InstanceGuard::Outcome::Acquired:
      break;
    case InstanceGuard::Outcome::AlreadyRunning:
      ShowMessage(nullptr, QStringLiteral("Warning"), kAlreadyRunningText, QMessageBox::Information);
      return nullptr;
    case InstanceGuard::Outcome::Failed:
      ReportStartupFailure(guard_.FailureReason());
      return nullptr;
  }
  // Each configuration file is read once; what was read is handed on.
  ConfigItems items;
  try {
    items = ReadConfigItems();
  } catch (const ConfigError& e) {
    ReportStartupFailure(QString::fromUtf8(e.what()));
    return nullptr;
  }
  Result<SiteSettings> site = SiteSettings::Read();
  if (!site.ok()) {
    ReportStartupFailure(QStringLiteral("site settings %1").arg(site.error()));
    return nullptr;
  }
  if (!ConnectDatabase(items)) return nullptr;
  window_ = std::make_unique<TerminalWindow>(connector_, std::move(site).value(), *clock_);
  RegisterReportDsn(items);
  return window_.get();
}

}  // namespace kt
