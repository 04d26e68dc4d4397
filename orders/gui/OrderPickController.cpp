#include "orders/gui/OrderPickController.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "config/SiteSettings.h"
#include "offline/gui/ServerOrKept.h"
#include "orders/OrderLog.h"
#include "orders/OrderPick.h"
#include "orders/RollNumber.h"
#include "orders/gui/OrderBoardBuilder.h"
#include "orders/gui/OrderGrid.h"
#include "orders/gui/RollDraftView.h"
#include "scale/ScaleLink.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TerminalPanels.h"
#include "widgets/TerminalStyle.h"

namespace kt {

namespace {

// The reason itself is the program's, in English: the sentences around it say what it means.
QString RollNumberErrorText(const QString& reason) {
  return QStringLiteral(
             "이 기계의 다음 롤 번호를 정할 수 없어 이 오더를 선택할 수 없습니다. 관리자에게 "
             "문의하여 주십시오.     \r\n%1\r\n\r\n"
             "The machine's next roll number cannot be worked out, so this order cannot be "
             "picked. Please contact the administrator.     ")
      .arg(reason);
}

}  // namespace

OrderPickController::OrderPickController(TerminalHost& window, const OrderBoardWidgets& board,
                                         const RollEntryWidgets& entry, const TopBarWidgets& topBar)
    : window_(window), board_(board), entry_(entry), topBar_(topBar) {
  for (int i = 1; i <= kBoardSlotCount; ++i)
    connect(board_.BTNORD[i], &QPushButton::clicked, this, [this, i] { OrderClicked(i); });
}

void OrderPickController::BackToBoard() {
  window_.ShowOnlyPanel(board_.SP3);
  window_.State().EntryOpen = false;
}

void OrderPickController::OrderClicked(int index) {
  TerminalState& state = window_.State();
  RollDraft& draft = state.Draft;
  state.PrtChimSu = QStringLiteral("0");
  state.EntryOpen = true;
  window_.ShowOnlyPanel(entry_.SP4);
  entry_.SPINS->show();
  entry_.SPUP->hide();
  // A new roll's weight comes from the scale only. A listed roll's weight left on screen (or a
  // reading of a scale since lost) is no reading of this roll, and a silent scale sends nothing to
  // replace it: the new roll starts with nothing to book until the next reading.
  if (entry_.LBLWEIGHT->text() != window_.Scale().LatestReading())
    entry_.LBLWEIGHT->setText(kNoReading);
  draft.OrderRow = index;
  draft.ModifyMode = false;
  board_.SS->setCurrentCell(index - 1, 0);

  const BoardRow row = GridRow(board_.SS, index);
  const Result<OrderPickView> pick = PrepareOrderPick(
      row, topBar_.LBLDATE->text(), topBar_.LBLDATE1->text(), topBar_.LBLDN->text());
  if (!pick) {
    ShowCommonError(window_.Screen(), pick.error());
    BackToBoard();
    return;
  }
  const OrderPickView& view = pick.value();
  entry_.LBLSNAME->setText(view.snameText);
  SetFontPointSize(entry_.LBLSNAME, view.snameFontSize);
  SetBackColor(entry_.SSPanel23, view.snamePanelColour);
  entry_.LBLMAKEDATE->setText(view.makeDateText);
  entry_.LBLRPM->setText(view.rpmText);
  draft.workerName = view.workerText;
  draft.lotNo = view.lotText;
  draft.passCom = view.passComText;
  draft.rollCount = view.rollCountText;
  ShowRollDraft(draft, entry_);
  if (view.shrinkLotFont) SetFontPointSize(entry_.LBLLOT_NO, kLotShrunkFontSize);
  state.PrtChimSu = view.chimSu;

  if (ShouldAskPickQuestion(view.shortfall, window_.IsShiftCurrent()) &&
      !AskYesNo(window_.Screen(), kPickQuestionTitle, view.questionText)) {
    BackToBoard();
    return;
  }
  // The board's own verdict on the row, not the button's face: a repaint must not let it through.
  if (const Result<BoardSlotView> slot = BoardSlotFor(row, board_.SS->rowCount());
      slot && slot->overProduced) {
    LogOrderPickRefused(OrderLogOf(row), QStringLiteral("over-produced"));
    ShowMessage(window_.Screen(), kOverProductionTitle, kOverProductionText, QMessageBox::Warning);
    BackToBoard();
    return;
  }
  const Result<NextRollNo> next = NextRollNoOrKept(window_, row, topBar_.LBLDATE->text());
  if (!next) {
    // The entry still shows the previous pick's roll number, maybe another machine's: it must
    // not be saved under this order.
    LogOrderPickRefused(OrderLogOf(row), next.error());
    ShowCommonError(window_.Screen(), RollNumberErrorText(next.error()));
    BackToBoard();
    return;
  }
  if (next->full) {
    // Numbers 01..99 are used up; a 100th would wrap to 00 and collide with a stored roll.
    LogOrderPickRefused(OrderLogOf(row), QStringLiteral("roll numbers 01 to 99 used up"));
    ShowMessage(window_.Screen(), kRollNumbersFullTitle, kRollNumbersFullText,
                QMessageBox::Warning);
    BackToBoard();
    return;
  }
  entry_.LBLROLL_NO->setText(next->rollNo);
  draft.room = InspectionRoomFromIp(state.LocalIp);
  ShowRollDraft(draft, entry_);
}

}  // namespace kt
