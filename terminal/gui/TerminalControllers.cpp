#include "terminal/gui/TerminalControllers.h"

#include "orders/gui/BoardController.h"
#include "orders/gui/MachineController.h"
#include "orders/gui/OrderPickController.h"
#include "terminal/gui/KeypadController.h"
#include "rolls/gui/RollSaveController.h"

namespace kt {

std::vector<std::unique_ptr<QObject>> AttachControllers(TerminalWindow& window) {
  std::vector<std::unique_ptr<QObject>> controllers;
  auto board = std::make_unique<BoardController>(window);
  BoardController* boardPtr = board.get();
  controllers.push_back(std::move(board));
  controllers.push_back(std::make_unique<MachineController>(
      window, [boardPtr](const QString& machCode) { boardPtr->LoadOrderBoard(machCode); }));
  controllers.push_back(std::make_unique<OrderPickController>(window));
  controllers.push_back(std::make_unique<KeypadController>(window));
  controllers.push_back(std::make_unique<RollSaveController>(window));
  return controllers;
}

}  // namespace kt
