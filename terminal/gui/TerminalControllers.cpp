#include "terminal/gui/TerminalControllers.h"

#include "orders/gui/BoardController.h"
#include "orders/gui/MachineController.h"
#include "orders/gui/OrderPickController.h"
#include "rolls/gui/RollSaveController.h"
#include "terminal/gui/KeypadController.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt {

std::vector<std::unique_ptr<QObject>> AttachControllers(TerminalWindow& window) {
  // Each controller is handed its own panel's widgets and, by name, the other panels it reads.
  const TerminalWidgets& w = window.Widgets();
  std::vector<std::unique_ptr<QObject>> controllers;
  auto board = std::make_unique<BoardController>(window, w.board, w.topBar, w.home, w.exit);
  BoardController* boardPtr = board.get();
  controllers.push_back(std::move(board));
  controllers.push_back(std::make_unique<MachineController>(
      window, w.machines, w.home, w.exit, w.board,
      [boardPtr](const QString& machCode) { boardPtr->LoadOrderBoard(machCode); }));
  controllers.push_back(std::make_unique<OrderPickController>(window, w.board, w.entry, w.topBar));
  controllers.push_back(
      std::make_unique<KeypadController>(window, w.keypad, w.entry, w.exit, w.board, w.history));
  controllers.push_back(std::make_unique<RollSaveController>(window, w.entry, w.board, w.home));
  return controllers;
}

}  // namespace kt
