#pragma once
// One terminal saving rolls through the real window as an operator does: department 01, machine
// A-03, order 1, the scale's weight, BTNSAVE; the label goes to a PDF folder. Every step is
// appended to a log file at once (one write per line), so a runner that kills the process at
// any moment still knows what the terminal had reported.
//
// Log events, one per line "<event> <terminal> <job date>|<roll number>[|<scale kg>]":
//   try                   BTNSAVE is about to be pressed
//   saved                 no message came: the label printed (stored, or kept in the journal)
//   saved-without-label   the same without a label file
//   refused-taken         refused, and the database holds the number (another terminal's roll)
//   refused-locked        refused because the database was locked
//   refused-other         refused for anything else
//   replayed, renumbered  the journal's replay stored a roll (renumbered: under a new number)
//   started, started-offline, start-refused   the start, with or without the database (the
//                         roll field is "-"); refused: the journal could not carry the shift

#include <QString>
#include <functional>

namespace kt::stress {

struct DriverOptions {
  QString database;
  QString labels;
  QString log;
  QString name = QStringLiteral("T1");
  int saves = 100;         // stop after this many saved rolls
  int maxAttempts = 1000;  // or after this many presses of BTNSAVE
  // With the roll journal on (in $STATE_DIRECTORY): the database may be away; a pick that fails
  // is tried again until it works, and each roll weighs weightBase + n hundredths of a kilogram,
  // so that the runs can tell every roll by its weight.
  bool journal = false;
  int weightBase = 0;
  // After the saves, wait until the journal has sent everything (at most a minute).
  bool drain = false;
  // Each roll's transaction pauses up to this many milliseconds after its INSERT, and the log says
  // "insert" first, so that a kill can be aimed inside it (0: no pause).
  int pauseInTransactionMs = 0;
  // The window on the (offscreen) screen, painted as on the floor; else it is never shown.
  bool shown = false;
  // Called after each saved roll with the count so far, before the next pick.
  std::function<void(int saved)> afterSave;
};

// Runs inside a QApplication. 0 when the saves were made; 2 when the terminal could not go on.
int RunTerminalDriver(const DriverOptions& options);

}  // namespace kt::stress
