#include "orders/gui/OrderPickController.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProgramRecords.h"
#include "app/gui/MessageBoxes.h"
#include "orders/OrderPick.h"
#include "orders/RollNumber.h"
#include "orders/gui/OrderGrid.h"
#include "terminal/gui/TerminalStyle.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt {

OrderPickController::OrderPickController(TerminalWindow& window) : window_(window) {
  TerminalWidgets& w = window_.Widgets();
  for (int i = 1; i <= 5; ++i)
    connect(w.BTNORD[i], &QPushButton::clicked, this, [this, i] { OrderClicked(i); });
}

void OrderPickController::BackToBoard() {
  window_.ShowOnlyPanel(window_.Widgets().SP3);
  window_.State().EntryOpen = 0;
}

void OrderPickController::OrderClicked(int index) {
  TerminalWidgets& w = window_.Widgets();
  TerminalState& state = window_.State();
  LabelPrint().PrtChimSu = QStringLiteral("0");
  state.IdleMs = 0;
  state.EntryOpen = 1;
  window_.ShowOnlyPanel(w.SP4);
  w.SPINS->show();
  w.SPUP->hide();
  state.OrderRow = index;
  w.SS->setCurrentCell(index - 1, 0);

  const BoardRow row = GridRow(w.SS, index);
  const OrderPickView view =
      PrepareOrderPick(row, w.LBLDATE->text(), w.LBLDATE1->text(), w.LBLDN->text());
  if (!view.ok()) {
    ShowCommonError(&window_, view.error);
    return;
  }
  w.LBLSNAME->setText(view.snameText);
  SetFontPointSize(w.LBLSNAME, view.snameFontSize);
  SetBackColor(w.SSPanel23, static_cast<VbColor>(view.snamePanelColour));
  w.LBLMAKEDATE->setText(view.makeDateText);
  w.LBLWORKER->setText(view.workerText);
  w.LBLRPM->setText(view.rpmText);
  w.LBLLOT_NO->setText(view.lotText);
  if (view.shrinkLotFont) SetFontPointSize(w.LBLLOT_NO, kLotShrunkFontSize);
  w.LBLPASS_COM->setText(view.passComText);
  w.LBLROLL_COUNT->setText(view.rollCountText);
  LabelPrint().PrtChimSu = view.chimSu;

  if (ShouldAskPickQuestion(view.shortfall, window_.IsShiftCurrent()) &&
      !AskYesNo(&window_, kPickQuestionTitle, view.questionText)) {
    BackToBoard();
    return;
  }
  if (IsOverProductionRefused(BackColor(w.BTNORD[index]))) {
    ShowMessage(&window_, kOverProductionTitle, kOverProductionText, QMessageBox::Warning);
    BackToBoard();
    return;
  }
  const NextRollNo next = SetNextRollNo(window_.DbRs(), row, w.LBLDATE->text());
  if (next.status == NextRollNo::Status::Full) {
    // Numbers 01..99 are used up; a 100th would wrap to 00 and collide with a stored roll.
    ShowMessage(&window_, kRollNumbersFullTitle, kRollNumbersFullText, QMessageBox::Warning);
    BackToBoard();
    return;
  }
  if (!next.ok()) {
    ShowCommonError(&window_, next.error);
    return;
  }
  w.LBLROLL_NO->setText(next.rollNo);
  w.OPTIPT[InspectionRoomFromIp(state.LocalIp)]->setChecked(true);
}

}  // namespace kt
