/*
 * Handles the order board's close buttons BTNEND(1..kBoardSlotCount). A press stops at once when
 * offline, then reads the server time and the slot's row of SS. It refuses in turn: the last order
 * of a running shift while slot 2 is hidden, a terminal not allowed by closeIpMin, and the
 * operator's No. Only then does it close the order on the database, log it, show SP3 and run the
 * machine click again for MachIndex.
 */
#include "orders/gui/OrderCloseController.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "config/SiteSettings.h"
#include "database/DatabaseThread.h"
#include "database/DbRecordset.h"
#include "offline/gui/ServerOrKept.h"
#include "orders/OrderClose.h"
#include "orders/OrderLog.h"
#include "orders/gui/OrderBoardBuilder.h"
#include "orders/gui/OrderGrid.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TerminalPanels.h"

namespace kt {

OrderCloseController::OrderCloseController(TerminalHost& window, const OrderBoardWidgets& board,
                                           const TopBarWidgets& topBar, MachineClick machineClick)
    : window_(window), board_(board), topBar_(topBar), machineClick_(std::move(machineClick)) {
  for (int i = 1; i <= kBoardSlotCount; ++i)
    connect(board_.BTNEND[i], &QPushButton::clicked, this, [this, i] { CloseClicked(i); });
}

void OrderCloseController::CloseClicked(int index) {
  TerminalState& state = window_.State();
  // Offline, nothing is read or logged.
  if (RefusedOffline(window_)) return;
  // The server's clock decides, not this terminal's: read on every press.
  const Result<QString> now = OnDatabase(
      window_.Database(), [&rs = window_.DbRs()] { return ReadServerTime(rs); },
      DatabaseThread::Wait::Always);
  // If the time can't be read, only the error shows; nothing is logged.
  if (!now.ok()) {
    ShowCommonError(window_.Screen(), now.error());
    return;
  }
  // Slot n's order is row n of SS, 1-based.
  const BoardRow row = GridRow(board_.SS, index);
  // Slot 2 shows only while it holds an order, so a visible slot 2 means a second order is on the
  // board.
  const bool secondOrderShown = !board_.SPORD[2]->isHidden();
  if (CloseNeedsSecondOrder(now.value(), topBar_.LBLDN->text(), topBar_.LBLDATE->text()) &&
      !secondOrderShown) {
    LogOrderCloseFailed(OrderLogOf(row), QStringLiteral("last order of a running shift"));
    ShowMessage(window_.Screen(), kCloseWarningTitle, kCloseLastOrderText, QMessageBox::Warning);
    return;
  }
  // The terminal's own address is checked against closeIpMin from the site settings.
  if (!TerminalMayCloseOrders(state.LocalIp, window_.Settings().closeIpMin)) {
    LogOrderCloseFailed(OrderLogOf(row),
                        QStringLiteral("terminal %1 may not close orders (close_ip_min %2)")
                            .arg(state.LocalIp, window_.Settings().closeIpMin));
    ShowMessage(window_.Screen(), kCloseWarningTitle, kCloseNoPermissionText, QMessageBox::Warning);
    return;
  }
  if (!AskYesNo(window_.Screen(), kCloseQuestionTitle, kCloseQuestionText)) return;
  // The row is captured by value for the database call.
  const Status closed = OnDatabase(
      window_.Database(), [&rs = window_.DbRs(), row] { return CloseOrder(rs, row); },
      DatabaseThread::Wait::Always);
  if (!closed) {
    LogOrderCloseFailed(OrderLogOf(row), closed.error());
    ShowMessage(window_.Screen(), kCloseWarningTitle, kCloseFailedText, QMessageBox::Warning);
    return;
  }
  LogOrderClosed(OrderLogOf(row));
  window_.ShowOnlyPanel(board_.SP3);
  // The stored MachIndex reloads the same machine's board after the close.
  machineClick_(state.MachIndex);
}

}  // namespace kt
