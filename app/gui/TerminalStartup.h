#pragma once
// The start of the program, in the order the plant relies on: refuse a second terminal, read the
// connection record and connect, create the window (its record set and panels), register the
// report data source. Each configuration file is read once. Any failure ends the program after
// its message.

#include <QString>
#include <memory>

#include "app/Clock.h"
#include "app/ConfigStore.h"
#include "database/DbConnector.h"
#include "app/InstanceGuard.h"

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
  bool ConnectDatabase(const ConfigItems& items);
  // The start-up failure box, with the reason on standard error.
  static void ReportStartupFailure(const QString& reason);

  InstanceGuard guard_;
  Clock systemClock_;
  const Clock* clock_;
  DbConnector connector_;
  std::unique_ptr<TerminalWindow> window_;
};

// Where a relative embedded-database path points: the configuration folder.
QString ResolveDatabasePath(const QString& server, const QString& database);

}  // namespace kt
