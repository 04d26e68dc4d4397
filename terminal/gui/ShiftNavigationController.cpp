#include "terminal/gui/ShiftNavigationController.h"

#include <QLabel>
#include <QPushButton>

#include "offline/OfflineJournal.h"
#include "terminal/ShiftNavigation.h"
#include "terminal/gui/TerminalWindow.h"
#include "widgets/MessageBoxes.h"

namespace kt {

ShiftNavigationController::ShiftNavigationController(TerminalWindow& window,
                                                     const OrderBoardWidgets& board,
                                                     const TopBarWidgets& topBar,
                                                     HistoryOpener openHistory)
    : window_(window), topBar_(topBar), openHistory_(std::move(openHistory)) {
  connect(board.BTNSNOW, &QPushButton::clicked, this,
          &ShiftNavigationController::CurrentShiftClicked);
  connect(board.BTNSBEFORE, &QPushButton::clicked, this,
          &ShiftNavigationController::PreviousShiftClicked);
}

void ShiftNavigationController::CurrentShiftClicked() {
  window_.State().IdleMs = 0;
  if (IsOffline(window_.Journal())) {
    ShowServerNeeded(&window_);
    return;
  }
  openHistory_(ShownShift(topBar_.LBLDATE->text(), topBar_.LBLDN->text()));
}

void ShiftNavigationController::PreviousShiftClicked() {
  window_.State().IdleMs = 0;
  if (IsOffline(window_.Journal())) {
    ShowServerNeeded(&window_);
    return;
  }
  openHistory_(PreviousShift(topBar_.LBLDATE->text(), topBar_.LBLDN->text()));
}

}  // namespace kt
