#include "inquiry/gui/InquiryOpener.h"

#include "inquiry/gui/InquiryWindow.h"

namespace kt {

InquiryOpener::InquiryOpener(DbConnector& connector, const Clock& clock, QObject* parent)
    : QObject(parent), connector_(connector), clock_(clock) {}

InquiryOpener::~InquiryOpener() { delete window_.data(); }

InquiryWindow* InquiryOpener::Window() const { return window_.data(); }

void InquiryOpener::Open() {
  if (!window_) {
    // No owner and not modal: the inquiry is a window of its own beside the terminal.
    window_ = new InquiryWindow(connector_, clock_);
    window_->show();
  }
  if (window_->isMinimized()) window_->showNormal();
  window_->raise();
  window_->activateWindow();
}

}  // namespace kt
