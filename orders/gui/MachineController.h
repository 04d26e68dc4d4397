#pragma once
// Department and machine buttons: a department lists its machines in use on the machine buttons,
// a machine opens its order board.

#include <QObject>
#include <functional>

namespace kt {

class TerminalWindow;

class MachineController : public QObject {
 public:
  using BoardLoader = std::function<void(const QString& machCode)>;
  MachineController(TerminalWindow& window, BoardLoader loadOrderBoard);

  void DepartmentClicked(int index);
  void MachineClicked(int index);
  void LoadMachineButtons(const QString& deptNumber);

 private:
  void ButtonFocused();

  TerminalWindow& window_;
  BoardLoader loadOrderBoard_;
};

}  // namespace kt
