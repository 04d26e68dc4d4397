#pragma once
// The terminal's date label LBLDATE1 opens the inquiry window FJFQ0107 beside the terminal:
// created on the first touch, centred over the terminal within its screen, brought to the front
// on later ones while it is open, created afresh after it was closed. The terminal stays usable
// meanwhile. The save folder of the office's files outlives each window, so the folder last
// saved into is offered again.

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "inquiry/gui/InquiryWindow.h"

namespace kt {

class Clock;
class DatabaseThread;
class InquiryWindow;
class SaveFolder;
struct SiteSettings;

class InquiryOpener : public QObject {
 public:
  // `anchor`: the window the inquiry opens over; `site`: its `[inquiry] export_dir` starts the
  // save dialogs, its printers and preview size go to the print preview.
  InquiryOpener(DatabaseThread& database, const Clock& clock, QWidget* anchor,
                const SiteSettings& site, QObject* parent = nullptr);
  // The window works on the connector, so it does not outlive the opener.
  ~InquiryOpener() override;

  void Open();
  InquiryWindow* Window() const;

 private:
  DatabaseThread& database_;
  const Clock& clock_;
  QPointer<QWidget> anchor_;
  std::shared_ptr<SaveFolder> saveFolder_;
  OfficeOutputSettings output_;
  QPointer<InquiryWindow> window_;
};

}  // namespace kt
