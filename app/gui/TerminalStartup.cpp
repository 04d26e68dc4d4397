#include "app/gui/TerminalStartup.h"

#include <optional>

#include "app/ConfiguredConnection.h"
#include "app/DsnRegistration.h"
#include "app/SiteCheckDatabase.h"
#include "app/gui/StartupFailureBox.h"
#include "base/JournalStream.h"
#include "base/OperationsLog.h"
#include "config/SiteSettings.h"
#include "offline/OfflineJournal.h"
#include "offline/OfflineStart.h"
#include "print/LabelOutput.h"
#include "print/PrinterCheck.h"
#include "print/SaveFolder.h"
#include "terminal/gui/InquiryAttach.h"
#include "terminal/gui/TerminalWindow.h"
#include "widgets/MessageBoxes.h"

namespace kt {

namespace {

const QString kAlreadyRunningText = QStringLiteral(
    "프로그램이 이미 실행중입니다.     \r\n\r\nThe program is already running.     ");

}  // namespace

TerminalStartup::TerminalStartup(QString lockPath, const Clock* clock)
    : guard_(std::move(lockPath)), clock_(clock ? clock : &systemClock_) {}

TerminalStartup::~TerminalStartup() = default;

void TerminalStartup::ReportStartupFailure(const QString& reason, int kioskSeconds) const {
  // Written before the box: under systemd the line is in the journal while the box waits.
  const QString line = OneLine(reason);
  WriteStandardError(QtCriticalMsg, QStringLiteral("knit-terminal: ") + line);
  const std::optional<int> closesAfter = kiosk_ ? std::optional<int>(kioskSeconds) : std::nullopt;
  std::function<void()> everySecond;
  if (notify_) {
    notify_("READY=1\nSTATUS=" + StartupFailureStatus(line, closesAfter).toUtf8());
    if (watchdogUsec_ > 0) everySecond = [this] { notify_("WATCHDOG=1"); };
  }
  ShowStartupFailure(line, closesAfter, everySecond);
}

TerminalWindow* TerminalStartup::Start() {
  constexpr int kDefaultRetry = SiteSettings::kDefaultKioskRetrySeconds;
  switch (guard_.Acquire()) {
    case InstanceGuard::Outcome::Acquired:
      break;
    case InstanceGuard::Outcome::AlreadyRunning:
      ShowMessage(nullptr, QStringLiteral("Warning"), kAlreadyRunningText,
                  QMessageBox::Information);
      return nullptr;
    case InstanceGuard::Outcome::Failed:
      ReportStartupFailure(guard_.FailureReason(), kDefaultRetry);
      return nullptr;
  }
  // Each configuration file is read once; what was read is handed on. The site settings come
  // first: they say how long a kiosk's failure box stays.
  Result<SiteSettings> site = site_ ? std::move(*site_) : SiteSettings::Read();
  if (!site.ok()) {
    ReportStartupFailure(QStringLiteral("site settings %1").arg(site.error()), kDefaultRetry);
    return nullptr;
  }
  // A file that does not read as an ini file still starts the terminal on what could be read
  // (the defaults for the rest), but never silently.
  for (const QString& problem : site->problems)
    WriteStandardError(QtWarningMsg,
                       QStringLiteral("knit-terminal: warning: site settings ") + problem);
  if (const CheckItem exports = CheckExportFolder(site->inquiryExportDir); !exports.ok)
    WriteStandardError(QtWarningMsg,
                       QStringLiteral("knit-terminal: warning: site settings ") + exports.detail);
  // A label folder that takes no file costs every roll its label; the printer is not asked here.
  if (!site->printerPdfDir.isEmpty())
    if (const CheckItem labels = CheckLabelOutput(LabelOutputFrom(site.value())); !labels.ok)
      WriteStandardError(QtWarningMsg,
                         QStringLiteral("knit-terminal: warning: site settings ") + labels.detail);
  const int retry = site->kioskRetrySeconds;
  const Result<ConfigItems> items = ReadConfiguredItems();
  if (!items) {
    ReportStartupFailure(items.error(), retry);
    return nullptr;
  }
  connector_.SetQueryTimeout(site->queryTimeoutSeconds);
  const Status connected = ConnectConfiguredDatabase(connector_, items.value());
  std::optional<int> machinesKept;  // set: the terminal starts without its database
  if (!connected) {
    // Journal off: the start-up failure as it always was.
    if (!site->offlineJournal) {
      ReportStartupFailure(connected.error(), retry);
      return nullptr;
    }
    const Result<int> kept = MachinesKeptForStart(true, RollJournalPath(), clock_->Now());
    if (!kept) {
      ReportStartupFailure(
          connected.error() + QStringLiteral("; not started offline: ") + kept.error(), retry);
      return nullptr;
    }
    machinesKept = kept.value();
  } else if (connector_.Backend() != DbBackend::SqlServer) {
    // An embedded file opens whatever it holds; the plant's tables must be in it.
    if (const Status plant = CheckPlantTables(connector_); !plant) {
      ReportStartupFailure(connector_.TargetText() + QStringLiteral(": ") + plant.error(), retry);
      return nullptr;
    }
  }
  window_ = std::make_unique<TerminalWindow>(connector_, std::move(site).value(), *clock_);
  if (machinesKept) {
    OfflineJournal* journal = window_->Journal();
    if (!journal) {  // its reason is in the log already
      window_.reset();
      ReportStartupFailure(connected.error() + QStringLiteral("; not started offline: the roll "
                                                              "journal could not be opened"),
                           retry);
      return nullptr;
    }
    journal->StartOffline();
    LogTerminalStartedOffline(*machinesKept, journal->Store().Path(), connected.error());
  } else {
    LogTerminalStartedOnline();
  }
  // The report tools' data source is no condition of the terminal's work, but never fails unseen.
  PointOdbcAtStateFolder();
  if (const Status dsn = RegisterReportDsn(items.value()); !dsn) LogReportDsnFailed(dsn.error());
  AttachInquiryOpener(*window_);
  return window_.get();
}

}  // namespace kt
