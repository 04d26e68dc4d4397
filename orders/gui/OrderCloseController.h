#pragma once
// The close buttons BTNEND(1..5) of the order board: the order of the slot is hidden for good
// once the rules allow it and the operator confirms, and the machine's board is loaded again
// for the present shift.

#include <QObject>
#include <functional>

namespace kt {

class TerminalHost;
struct OrderBoardWidgets;
struct TopBarWidgets;

class OrderCloseController : public QObject {
 public:
  // The machine button's click, run again for the machine whose board is shown.
  using MachineClick = std::function<void(int machIndex)>;
  OrderCloseController(TerminalHost& window, const OrderBoardWidgets& board,
                       const TopBarWidgets& topBar, MachineClick machineClick);

  void CloseClicked(int index);

 private:
  TerminalHost& window_;
  const OrderBoardWidgets& board_;
  const TopBarWidgets& topBar_;
  MachineClick machineClick_;
};

}  // namespace kt
