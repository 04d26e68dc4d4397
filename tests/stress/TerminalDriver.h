#pragma once
// One terminal saving rolls through the real window as an operator does: department 01, machine
// A-03, order 1, the scale's weight, BTNSAVE; the label goes to a PDF folder. Every step is
// appended to a log file at once (one write per line), so a runner that kills the process at
// any moment still knows what the terminal had reported.

#include <QString>

namespace kt::stress {

struct DriverOptions {
  QString database;
  QString labels;
  QString log;
  QString name = QStringLiteral("T1");
  int saves = 100;         // stop after this many saved rolls
  int maxAttempts = 1000;  // or after this many presses of BTNSAVE
};

// Runs inside a QApplication. 0 when the saves were made; 2 when the terminal could not go on.
int RunTerminalDriver(const DriverOptions& options);

}  // namespace kt::stress
