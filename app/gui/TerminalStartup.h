#pragma once
// The start of the program, in the order the plant relies on: refuse a second terminal, read the
// connection record (once) and connect, create the window (its record set and panels), register
// the report data source. Any failure ends the program after its message, with its reason as one
// line on standard error first, since the box names none.

#include <QString>
#include <memory>

#include "app/ConfiguredConnection.h"
#include "app/InstanceGuard.h"
#include "base/Clock.h"
#include "database/DbConnector.h"

namespace kt {

class TerminalWindow;

class TerminalStartup {
 public:
  explicit TerminalStartup(QString lockPath = {}, const Clock* clock = nullptr);
  ~TerminalStartup();

  // The window ready to show, or null when the program must end (the message was shown).
  TerminalWindow* Start();
  DbConnector& Connector() { return connector_; }

 private:
  // The start-up failure box, with the reason on standard error.
  static void ReportStartupFailure(const QString& reason);

  InstanceGuard guard_;
  Clock systemClock_;
  const Clock* clock_;
  DbConnector connector_;
  std::unique_ptr<TerminalWindow> window_;
};

}  // namespace kt
