#pragma once
// Keeps the count of a lost journal's rolls still to be booked in the terminal's status (the
// status line and the metrics), from the numbers kept beside the journal, so that it survives a
// restart. Once a minute, and whenever the journal or the database's state changes, it reads those
// numbers, leaves out the ones whose job date is over and asks the database, without the window
// waiting, which of the rest a roll now carries.

#include <QObject>
#include <QString>
#include <vector>

#include "offline/LostRollNumbers.h"

class QTimer;

namespace kt {

class TerminalHost;

inline constexpr int kNotKeptRecountMs = 60000;

class NotKeptWatch : public QObject {
 public:
  // `journalPath`: the journal's file, beside which the lost numbers are kept.
  NotKeptWatch(TerminalHost& window, QString journalPath, QObject* parent);

  void Recount();

 private:
  void Booked(const std::vector<LostRollNumber>& booked);
  void Show();

  TerminalHost& window_;
  QString numbersPath_;
  QTimer* timer_;
  std::vector<LostRollNumber> open_;    // of job dates not over, as last read
  std::vector<LostRollNumber> booked_;  // found in the database
  bool asking_ = false;
};

}  // namespace kt
