#include "inquiry/gui/InquiryOpener.h"

#include "config/SiteSettings.h"
#include "inquiry/gui/InquiryWindow.h"
#include "print/SaveFolder.h"
#include "widgets/WindowPlacement.h"

namespace kt {

InquiryOpener::InquiryOpener(DatabaseThread& database, const Clock& clock, QWidget* anchor,
                             const SiteSettings& site, QObject* parent)
    : QObject(parent),
      database_(database),
      clock_(clock),
      anchor_(anchor),
      saveFolder_(std::make_shared<SaveFolder>(site.inquiryExportDir)) {
  output_.previewPagesMax = site.previewPagesMax;
  output_.printers =
      ReportPrinterSettings{site.inquiryPrinter, site.printerName, !site.printerPdfDir.isEmpty()};
}

InquiryOpener::~InquiryOpener() { delete window_.data(); }

InquiryWindow* InquiryOpener::Window() const { return window_.data(); }

void InquiryOpener::Open() {
  if (!window_) {
    // No owner and not modal: the inquiry is a window of its own beside the terminal.
    window_ = new InquiryWindow(database_, clock_);
    window_->SetSaveFolder(saveFolder_);
    window_->SetOutputSettings(output_);
    PlaceOver(window_, anchor_);
    window_->show();
    PlaceOver(window_, anchor_);  // again, now that its frame is known
  }
  if (window_->isMinimized()) window_->showNormal();
  window_->raise();
  window_->activateWindow();
}

}  // namespace kt
