#pragma once
// The terminal's date label LBLDATE1 opens the inquiry window FJFQ0107 beside the terminal:
// created on the first touch, brought to the front on later ones while it is open, created
// afresh after it was closed. The terminal stays usable meanwhile.

#include <QObject>
#include <QPointer>

namespace kt {

class Clock;
class DbConnector;
class InquiryWindow;

class InquiryOpener : public QObject {
 public:
  InquiryOpener(DbConnector& connector, const Clock& clock, QObject* parent = nullptr);
  // The window works on the connector, so it does not outlive the opener.
  ~InquiryOpener() override;

  void Open();
  InquiryWindow* Window() const;

 private:
  DbConnector& connector_;
  const Clock& clock_;
  QPointer<InquiryWindow> window_;
};

}  // namespace kt
