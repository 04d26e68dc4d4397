#include "app/gui/TerminalStartup.h"

#include <QDir>

#include "app/ConfigDir.h"
#include "app/ConfigStore.h"
#include "app/DsnRegistration.h"
#include "app/Messages.h"
#include "app/SiteSettings.h"
#include "app/gui/MessageBoxes.h"
#include "inquiry/gui/InquiryOpener.h"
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

bool TerminalStartup::ConnectDatabase() {
  try {
    // The connector takes login, password, database and server, in that order.
    const QString user = ReadConfigItem(2);
    const QString password = ReadConfigItem(3);
    const QString database = ReadConfigItem(4);
    const QString server = ReadConfigItem(1);
    connector_.UserID(user);
    connector_.Password(password);
    connector_.Database(ResolveDatabasePath(server, database));
    connector_.Server(server);
  } catch (const ConfigError&) {
    return false;
  }
  return connector_.Connect();
}

TerminalWindow* TerminalStartup::Start() {
  if (!guard_.TryAcquire()) {
    ShowMessage(nullptr, QStringLiteral("Warning"), kAlreadyRunningText, QMessageBox::Information);
    return nullptr;
  }
  if (!ConnectDatabase()) {
    ShowMessage(nullptr, msg::kStartupFailureTitle, msg::kStartupFailureText,
                QMessageBox::Warning);
    return nullptr;
  }
  window_ = std::make_unique<TerminalWindow>(connector_, SiteSettings::Load(), *clock_);
  AttachInquiryOpener(*window_, connector_);
  return window_.get();
}

}  // namespace kt
