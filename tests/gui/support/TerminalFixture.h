#pragma once
// A terminal window on a temporary configuration folder and database, with a clock the test
// sets and a guard over the message boxes the test expects. The ODBC and FreeTDS registration
// files are redirected into the folder too, so tests never touch the machine's own.

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "base/Clock.h"
#include "database/DbConnector.h"
#include "gui/support/MessageBoxGuard.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt::test {

class TerminalFixture {
 public:
  // `databaseFile` empty: an empty embedded database is made in the folder.
  explicit TerminalFixture(const QString& databaseFile = {},
                           const QDateTime& now = QDateTime(QDate(2024, 3, 5), QTime(10, 0)),
                           const QString& terminalIni = {});
  ~TerminalFixture();

  TerminalWindow& Window() { return *window_; }
  MessageBoxGuard& Boxes() { return boxes_; }
  FixedClock& Clock() { return clock_; }
  DbConnector& Connector() { return connector_; }
  QString Dir() const { return dir_.path(); }
  QString DatabasePath() const { return databasePath_; }

  // Points KT_CONFIG_DIR, ODBCSYSINI, ODBCINI and FREETDSCONF at `dir`.
  static void RedirectConfiguration(const QString& dir);

 private:
  MessageBoxGuard boxes_;  // first made, last gone: it outlives every box the window shows
  QTemporaryDir dir_;
  QString databasePath_;
  FixedClock clock_;
  DbConnector connector_;
  std::unique_ptr<TerminalWindow> window_;
};

// Runs the window's timer `ticks` times without waiting for real time.
void Tick(TerminalWindow& window, int ticks = 1);

}  // namespace kt::test
