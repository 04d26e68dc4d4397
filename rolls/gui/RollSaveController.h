#pragma once
// Saving a new roll (BTNSAVE) and abandoning it (BTNCANCEL): one MK_DAYMAKE row in a
// transaction, then the roll label, then home.

#include <QObject>

#include "app/OperationsLog.h"

namespace kt {

class TerminalWindow;

class RollSaveController : public QObject {
 public:
  explicit RollSaveController(TerminalWindow& window);
  void SaveClicked();
  void CancelClicked();

 private:
  // Rolls the open transaction back, then reports.
  void SaveFailed();
  // The save failure message, then home; the entry is abandoned.
  void ReportSaveFailure();
  // The roll on the entry panel, for the operations log of a save refused before its row exists.
  RollLogFields ShownRoll() const;
  TerminalWindow& window_;
};

}  // namespace kt
