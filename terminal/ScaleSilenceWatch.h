#pragma once
// A scale that stops talking while its port stays open (cable pulled at the scale's end, the
// scale switched off behind a USB adapter) leaves no trace of its own: the port never fails. One
// warning once it has said nothing for [scale] silent_warn_s, one info line when it talks again.

#include <QDateTime>
#include <QString>

namespace kt {

class TerminalStatus;

class ScaleSilenceWatch {
 public:
  ScaleSilenceWatch(QString port, int warnSeconds)
      : port_(std::move(port)), warnSeconds_(warnSeconds) {}

  // Called on every tick of the window.
  void Check(const TerminalStatus& status, const QDateTime& now);

 private:
  QString port_;
  int warnSeconds_;
  bool warned_ = false;
  QDateTime silentSince_;
};

}  // namespace kt
