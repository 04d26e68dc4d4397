#pragma once
// Picking an order from the board (BTNORD): the roll entry panel for a new roll with the next
// roll number.

#include <QObject>

#include "base/Result.h"
#include "orders/RollNumber.h"

namespace kt {

class OfflineJournal;
class TerminalHost;
class BoardRow;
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
  // The next roll number with the journal on: the database's maximum asked on the database thread
  // unless offline, the journal's own numbers beside it.
  Result<NextRollNo> NextRollNoOfJournal(OfflineJournal& journal, const BoardRow& row);

  TerminalHost& window_;
  const OrderBoardWidgets& board_;
  const RollEntryWidgets& entry_;
  const TopBarWidgets& topBar_;
};

}  // namespace kt
