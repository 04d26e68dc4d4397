/*
 * Connects the order board's two history buttons. Unless RefusedOffline turns the press away, each
 * builds a ShiftKey from the top bar's LBLDATE and LBLDN texts and passes it to the HistoryOpener
 * callback. The board is used only for these connections; only the top bar is kept.
 */
#include "terminal/gui/ShiftNavigationController.h"

#include <QLabel>
#include <QPushButton>

#include "offline/gui/ServerOrKept.h"
#include "orders/gui/OrderBoardBuilder.h"
#include "terminal/ShiftNavigation.h"
#include "terminal/TerminalHost.h"
#include "widgets/TerminalPanels.h"

namespace kt {

ShiftNavigationController::ShiftNavigationController(TerminalHost& window,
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
  // The refusal comes first, so no shift is computed and nothing opens while it refuses.
  if (RefusedOffline(window_)) return;
  openHistory_(ShownShift(topBar_.LBLDATE->text(), topBar_.LBLDN->text()));
}

void ShiftNavigationController::PreviousShiftClicked() {
  if (RefusedOffline(window_)) return;
  openHistory_(PreviousShift(topBar_.LBLDATE->text(), topBar_.LBLDN->text()));
}

}  // namespace kt
