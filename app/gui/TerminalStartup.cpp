#include "app/gui/TerminalStartup.h"

#include <cstdio>

#include "app/ConfiguredConnection.h"
#include "app/DsnRegistration.h"
#include "app/SiteCheckDatabase.h"
#include "config/SiteSettings.h"
#include "database/DbRecordset.h"
#include "terminal/gui/TerminalControllers.h"
#include "terminal/gui/TerminalWindow.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Messages.h"

namespace kt {

namespace {

const QString kAlreadyRunningText = QStringLiteral(
    "프로그램이 이미 실행중입니다.     \r\n\r\nThe program is already running.     ");

}  // namespace

TerminalStartup::TerminalStartup(QString lockPath, const Clock* clock)
    : guard_(std::move(lockPath)), clock_(clock ? clock : &systemClock_) {}

TerminalStartup::~TerminalStartup() = default;

void TerminalStartup::ReportStartupFailure(const QString& reason) {
  // The box is all the operator needs; plant IT finds the reason on standard error.
  // Written before the box: under systemd the line is in the journal while the box waits.
  std::fprintf(stderr, "knit-terminal: %s\n", OneLine(reason).toUtf8().constData());
  std::fflush(stderr);
  ShowMessage(nullptr, msg::kStartupFailureTitle, msg::kStartupFailureText, QMessageBox::Warning);
}

TerminalWindow* TerminalStartup::Start() {
  switch (guard_.Acquire()) {
    case InstanceGuard::Outcome::Acquired:
      break;
    case InstanceGuard::Outcome::AlreadyRunning:
      ShowMessage(nullptr, QStringLiteral("Warning"), kAlreadyRunningText,
                  QMessageBox::Information);
      return nullptr;
    case InstanceGuard::Outcome::Failed:
      ReportStartupFailure(guard_.FailureReason());
      return nullptr;
  }
  // Each configuration file is read once; what was read is handed on.
  const Result<ConfigItems> items = ReadConfiguredItems();
  if (!items) {
    ReportStartupFailure(items.error());
    return nullptr;
  }
  Result<SiteSettings> site = SiteSettings::Read();
  if (!site.ok()) {
    ReportStartupFailure(QStringLiteral("site settings %1").arg(site.error()));
    return nullptr;
  }
  if (const Status connected = ConnectConfiguredDatabase(connector_, items.value()); !connected) {
    ReportStartupFailure(connected.error());
    return nullptr;
  }
  if (connector_.Backend() != DbBackend::SqlServer) {
    // An embedded file opens whatever it holds; the plant's tables must be in it.
    DbRecordset rs;
    rs.Connection(connector_);
    if (const Status plant = CheckPlantTables(rs); !plant) {
      ReportStartupFailure(connector_.TargetText() + QStringLiteral(": ") + plant.error());
      return nullptr;
    }
  }
  window_ = std::make_unique<TerminalWindow>(connector_, std::move(site).value(), *clock_);
  RegisterReportDsn(items.value());
  AttachInquiryOpener(*window_, connector_);
  return window_.get();
}

}  // namespace kt
