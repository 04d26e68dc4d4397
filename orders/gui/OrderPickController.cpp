#include "orders/gui/OrderPickController.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProgramRecords.h"
#include "app/gui/MessageBoxes.h"
#include "orders/OrderLog.h"
#include "orders/OrderPick.h"
#include "orders/RollNumber.h"
#include "orders/gui/OrderGrid.h"
#include "terminal/gui/TerminalStyle.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt {

OrderPickController::OrderPickController(TerminalWindow& window) : window_(window) {
  TerminalWidgets& w = window_.Widgets();
  for (int i = 1; i <= 5; ++i)
    connect(w.board.BTNORD[i], &QPushButton::clicked, this, [this, i] { OrderClicked(i); });
}

void OrderPickController::BackToBoard() {
  window_.ShowOnlyPanel(window_.Widgets().board.SP3);
  window_.State().EntryOpen = 0;
}

void OrderPickController::OrderClicked(int index) {
  TerminalWidgets& w = window_.Widgets();
  TerminalState& state = window_.State();
  LabelPrint().PrtChimSu = QStringLiteral("0");
  state.IdleMs = 0;
  state.EntryOpen = 1;
  window_.ShowOnlyPanel(w.entry.SP4);
  w.entry.SPINS->show();
  w.entry.SPUP->hide();
  state.OrderRow = index;
  w.board.SS->setCurrentCell(index - 1, 0);

  const BoardRow row = GridRow(w.board.SS, index);
  const OrderPickView view =
      PrepareOrderPick(row, w.topBar.LBLDATE->text(), w.topBar.LBLDATE1->text(), w.topBar.LBLDN->text());
  if (!view.ok()) {
    ShowCommonError(&window_, view.error);
    return;
  }
  w.entry.LBLSNAME->setText(view.snameText);
  SetFontPointSize(w.entry.LBLSNAME, view.snameFontSize);
  SetBackColor(w.entry.SSPanel23, static_cast<VbColor>(view.snamePanelColour));
  w.entry.LBLMAKEDATE->setText(view.makeDateText);
  w.entry.LBLWORKER->setText(view.workerText);
  w.entry.LBLRPM->setText(view.rpmText);
  w.entry.LBLLOT_NO->setText(view.lotText);
  if (view.shrinkLotFont) SetFontPointSize(w.entry.LBLLOT_NO, kLotShrunkFontSize);
  w.entry.LBLPASS_COM->setText(view.passComText);
  w.entry.LBLROLL_COUNT->setText(view.rollCountText);
  LabelPrint().PrtChimSu = view.chimSu;

  if (ShouldAskPickQuestion(view.shortfall, window_.IsShiftCurrent()) &&
      !AskYesNo(&window_, kPickQuestionTitle, view.questionText)) {
    BackToBoard();
    return;
  }
  if (IsOverProductionRefused(BackColor(w.board.BTNORD[index]))) {
    LogOrderPickRefused(OrderLogOf(row), QStringLiteral("over-produced"));
    ShowMessage(&window_, kOverProductionTitle, kOverProductionText, QMessageBox::Warning);
    BackToBoard();
    return;
  }
  const NextRollNo next = SetNextRollNo(window_.DbRs(), row, w.topBar.LBLDATE->text());
  if (next.status == NextRollNo::Status::Full) {
    // Numbers 01..99 are used up; a 100th would wrap to 00 and collide with a stored roll.
    LogOrderPickRefused(OrderLogOf(row), QStringLiteral("roll numbers 01 to 99 used up"));
    ShowMessage(&window_, kRollNumbersFullTitle, kRollNumbersFullText, QMessageBox::Warning);
    BackToBoard();
    return;
  }
  if (!next.ok()) {
    ShowCommonError(&window_, next.error);
    return;
  }
  w.entry.LBLROLL_NO->setText(next.rollNo);
  w.entry.OPTIPT[InspectionRoomFromIp(state.LocalIp)]->setChecked(true);
}

}  // namespace kt
