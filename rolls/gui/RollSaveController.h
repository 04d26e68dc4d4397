#pragma once
// Saving a new roll (BTNSAVE) and abandoning it (BTNCANCEL): one MK_DAYMAKE row in a
// transaction, then the roll label, then home.

#include <QObject>

#include "base/OperationsLog.h"

namespace kt {

class TerminalHost;
struct HomeWidgets;
struct OrderBoardWidgets;
struct RollEntryCaptions;
struct RollEntryWidgets;

class RollSaveController : public QObject {
 public:
  // board: the grid SS holding the picked order; home: the panel shown afterwards.
  RollSaveController(TerminalHost& window, const RollEntryWidgets& entry,
                     const OrderBoardWidgets& board, const HomeWidgets& home);
  void SaveClicked();
  void CancelClicked();

 private:
  RollEntryCaptions EntryCaptions() const;
  // The roll on the entry panel, for the operations log of a save refused before its row exists.
  RollLogFields ShownRoll() const;

  TerminalHost& window_;
  const RollEntryWidgets& entry_;
  const OrderBoardWidgets& board_;
  const HomeWidgets& home_;
};

}  // namespace kt
