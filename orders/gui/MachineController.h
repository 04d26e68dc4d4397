#pragma once
// Department and machine buttons: a department lists its machines in use on the machine buttons,
// a machine opens its order board.

#include <QObject>
#include <functional>

namespace kt {

class TerminalHost;
struct ExitWidgets;
struct HomeWidgets;
struct MachineButtonWidgets;
struct OrderBoardWidgets;

class MachineController : public QObject {
 public:
  using BoardLoader = std::function<void(const QString& machCode)>;
  // home, exit and board: the panels a department or machine press shows or clears.
  MachineController(TerminalHost& window, const MachineButtonWidgets& machines,
                    const HomeWidgets& home, const ExitWidgets& exit,
                    const OrderBoardWidgets& board, BoardLoader loadOrderBoard);

  void DepartmentClicked(int index);
  void MachineClicked(int index);
  void LoadMachineButtons(const QString& deptNumber);

 private:
  void ButtonFocused();

  TerminalHost& window_;
  const MachineButtonWidgets& machines_;
  const HomeWidgets& home_;
  const ExitWidgets& exit_;
  const OrderBoardWidgets& board_;
  BoardLoader loadOrderBoard_;
};

}  // namespace kt
