#pragma once
// The on-screen keypad and the two fields it types into: the roll count and the exit password.

#include <QObject>

#include "rolls/KeypadRules.h"

namespace kt {

class TerminalHost;
struct ExitWidgets;
struct HistoryWidgets;
struct KeypadWidgets;
struct OrderBoardWidgets;
struct RollEntryWidgets;

class KeypadController : public QObject {
 public:
  // entry and exit hold the two fields; board and history are the other panels during which the
  // keys count.
  KeypadController(TerminalHost& window, const KeypadWidgets& keypad, const RollEntryWidgets& entry,
                   const ExitWidgets& exit, const OrderBoardWidgets& board,
                   const HistoryWidgets& history);

  void KeyPressed(KeyBlock block, int index);
  void ChooseRollCount();

 private:
  bool EntryPanelShown() const;

  TerminalHost& window_;
  const KeypadWidgets& keypad_;
  const RollEntryWidgets& entry_;
  const ExitWidgets& exit_;
  const OrderBoardWidgets& board_;
  const HistoryWidgets& history_;
};

}  // namespace kt
