#pragma once
// Saving a new roll (BTNSAVE) and abandoning it (BTNCANCEL): one MK_DAYMAKE row in a
// transaction, then the roll label, then home.

#include <QObject>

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
  TerminalWindow& window_;
};

}  // namespace kt
