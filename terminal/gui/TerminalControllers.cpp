/*
 * Creates each subsystem's controller against the terminal host and the widget groups it uses.
 * They are collected in a vector in creation order; the outage controller is made by a separate
 * function. Where one controller must call another, the earlier one's raw pointer is captured in a
 * lambda handed to the later one. Such a pointer holds only while the vector still owns that
 * object.
 */
#include "terminal/gui/TerminalControllers.h"

#include <QLabel>

#include "offline/gui/LabelsOwedController.h"
#include "offline/gui/OfflineController.h"
#include "orders/gui/BoardController.h"
#include "orders/gui/LotController.h"
#include "orders/gui/MachineController.h"
#include "orders/gui/OrderCloseController.h"
#include "orders/gui/OrderPickController.h"
#include "orders/gui/RollDraftView.h"
#include "rolls/gui/HistoryController.h"
#include "rolls/gui/RollCorrectionController.h"
#include "rolls/gui/RollReprintController.h"
#include "rolls/gui/RollSaveController.h"
#include "rolls/gui/ScaleIndicatorController.h"
#include "rolls/gui/WorkerController.h"
#include "terminal/ShiftNavigation.h"
#include "terminal/gui/KeypadController.h"
#include "terminal/gui/ShiftNavigationController.h"
#include "terminal/gui/TerminalWidgets.h"

namespace kt {

std::vector<std::unique_ptr<QObject>> AttachControllers(TerminalHost& window,
                                                        const TerminalWidgets& w) {
  // Each controller is handed its own panel's widgets and, by name, the other panels it reads.
  std::vector<std::unique_ptr<QObject>> controllers;
  // The board comes first so its pointer exists for the machine controller's callback.
  auto board = std::make_unique<BoardController>(window, w.board, w.topBar, w.home, w.exit);
  BoardController* boardPtr = board.get();
  controllers.push_back(std::move(board));
  // A chosen machine loads its order board through the board controller, by machine code.
  auto machines = std::make_unique<MachineController>(
      window, w.machines, w.home, w.exit, w.board,
      [boardPtr](const QString& machCode) { boardPtr->LoadOrderBoard(machCode); });
  MachineController* machinesPtr = machines.get();
  controllers.push_back(std::move(machines));
  controllers.push_back(std::make_unique<OrderPickController>(window, w.board, w.entry, w.topBar));
  controllers.push_back(
      std::make_unique<KeypadController>(window, w.keypad, w.entry, w.exit, w.board, w.history));
  controllers.push_back(std::make_unique<RollSaveController>(window, w.entry, w.board, w.home));

  // History is created before shift navigation, which needs its pointer.
  auto history =
      std::make_unique<HistoryController>(window, w.history, w.entry, w.machines, w.board);
  HistoryController* historyPtr = history.get();
  controllers.push_back(std::move(history));
  // w.topBar is captured by reference, so the top bar's labels are read when a history button is
  // pressed. ShowShift gets both the requested shift and the one the top bar shows at that moment.
  controllers.push_back(std::make_unique<ShiftNavigationController>(
      window, w.board, w.topBar, [historyPtr, &topBar = w.topBar](const ShiftKey& shift) {
        historyPtr->ShowShift(shift, ShownShift(topBar.LBLDATE->text(), topBar.LBLDN->text()));
      }));
  controllers.push_back(
      std::make_unique<RollCorrectionController>(window, w.entry, w.history, w.home, w.board));
  controllers.push_back(std::make_unique<RollReprintController>(window, w.entry, w.history));
  // Order closing reuses the machine controller's click handling, by machine index.
  controllers.push_back(std::make_unique<OrderCloseController>(
      window, w.board, w.topBar,
      [machinesPtr](int machIndex) { machinesPtr->MachineClicked(machIndex); }));
  controllers.push_back(
      std::make_unique<LotController>(window, w.lot, w.entry, w.board, w.history, w.topBar));
  controllers.push_back(std::make_unique<WorkerController>(window, w.worker, w.entry, w.board,
                                                           w.history, w.machines, w.topBar));
  controllers.push_back(std::make_unique<ScaleIndicatorController>(window, w.entry));
  controllers.push_back(std::make_unique<RoomChoiceController>(window, w.entry));
  controllers.push_back(std::make_unique<LabelsOwedController>(window, w.offline));
  return controllers;
}

std::unique_ptr<QObject> AttachOutageController(TerminalHost& window,
                                                const OfflineWidgets& offline) {
  return std::make_unique<OfflineController>(window, offline);
}

}  // namespace kt
