#include "app/gui/TerminalStartup.h"

#include <cstdio>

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

TerminalStartup::TerminalStartup(QString lockPath, const Clock* clock)
    : guard_(std::move(lockPath)), clock_(clock ? clock : &systemClock_) {}

TerminalStartup::~TerminalStartup() = default;

TerminalWindow* TerminalStartup::Start() {
  if (!guard_.TryAcquire()) {
    ShowMessage(nullptr, QStringLiteral("Warning"), kAlreadyRunningText, QMessageBox::Information);
    return nullptr;
  }
  if (const Status connected = ConnectConfiguredDatabase(connector_); !connected) {
    // Before the box: under systemd the line is in the journal while the box waits for a touch.
    std::fprintf(stderr, "knit-terminal: %s\n", OneLine(connected.error()).toUtf8().constData());
    std::fflush(stderr);
    ShowMessage(nullptr, msg::kStartupFailureTitle, msg::kStartupFailureText,
                QMessageBox::Warning);
    return nullptr;
  }
  window_ = std::make_unique<TerminalWindow>(connector_, SiteSettings::Load(), *clock_);
  AttachInquiryOpener(*window_, connector_);
  return window_.get();
}

}  // namespace kt
