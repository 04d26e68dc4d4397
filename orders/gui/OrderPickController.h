#pragma once
// Picking an order from the board (BTNORD): the roll entry panel for a new roll with the next
// roll number.

#include <QObject>

namespace kt {

class TerminalHost;
struct OrderBoardWidgets;
struct RollEntryWidgets;
struct TopBarWidgets;

class OrderPickController : public QObject {
 public:
  // entry: the panel the pick fills; topBar: the shown job date and shift.
  OrderPickController(TerminalHost& window, const OrderBoardWidgets& board,
                      const RollEntryWidgets& entry, const TopBarWidgets& topBar);
  void OrderClicked(int index);

 private:
  void BackToBoard();

  TerminalHost& window_;
  const OrderBoardWidgets& board_;
  const RollEntryWidgets& entry_;
  const TopBarWidgets& topBar_;
};

}  // namespace kt
