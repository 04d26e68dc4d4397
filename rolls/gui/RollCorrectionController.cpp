/*
 * Handles the three buttons of the bar shown for a saved roll opened from the history list. Modify
 * and delete both refuse while offline and go on only after a Yes. Each builds its correction or
 * key from the selected grid row and the lot listed with it, runs the write on the database thread
 * waiting for its outcome, and logs the result either way. Success goes through Finish, which
 * reports, may offer a label reprint, clears the weight and returns home; failure reports and
 * leaves the panel open. Cancel writes nothing and returns to the order board.
 */
#include "rolls/gui/RollCorrectionController.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "config/SiteSettings.h"
#include "database/DatabaseThread.h"
#include "database/DbRecordset.h"
#include "offline/gui/ServerOrKept.h"
#include "orders/gui/OrderBoardBuilder.h"
#include "orders/gui/OrderGrid.h"
#include "rolls/RollCorrection.h"
#include "rolls/RollLog.h"
#include "rolls/gui/HistoryPanelBuilder.h"
#include "rolls/gui/RollEntryBuilder.h"
#include "rolls/gui/RollReprintController.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TerminalPanels.h"

namespace kt {

namespace {

const QString kUpdateTitle = QStringLiteral("Update");
const QString kAskUpdate = QStringLiteral(
    "선택하신 자료를 수정하시겠습니까?  수정하신자료는 복구할 수 없습니다.     \r\n\r\n"
    "Do you want to update? You can not recover updated data.     ");
const QString kUpdated = QStringLiteral("자료를 수정하였습니다.     \r\n\r\nUpdate complete ");
const QString kUpdateFailed = QStringLiteral(
    "자료가 수정되지 않았습니다. 다시 수정하여주십시오.     \r\n\r\nUpdate error.     ");

const QString kReprintQuestionTitle = QStringLiteral("Question");
// Asked only after a modify whose correction changes a value the printed label carries.
const QString kAskReprint = QStringLiteral(
    "롤의 LOT NO, 작업자 또는 절 카운트가 바뀌었습니다. 라벨을 다시 인쇄하시겠습니까?     \r\n\r\n"
    "The roll's lot, worker or count has changed. Print its label again?     ");

const QString kDeleteTitle = QStringLiteral("Delete");
const QString kAskDelete = QStringLiteral(
    "선택하신 자료를 삭제하시겠습니까? 삭제하신자료는 복구할 수 없습니다.     \r\n\r\n"
    "Do you want to delete? You can not recover deleted data.     ");
const QString kDeleted = QStringLiteral("자료를 삭제하였습니다.     \r\n\r\nDelete complete.     ");
const QString kDeleteFailed =
    QStringLiteral("자료를 삭제중 에러가 발생 했습니다.    \r\n\r\nDelete error.    ");

}  // namespace

RollCorrectionController::RollCorrectionController(TerminalHost& window,
                                                   const RollEntryWidgets& entry,
                                                   const HistoryWidgets& history,
                                                   const HomeWidgets& home,
                                                   const OrderBoardWidgets& board)
    : window_(window), entry_(entry), history_(history), home_(home), board_(board) {
  connect(entry_.BTNMOD, &QPushButton::clicked, this, &RollCorrectionController::ModifyClicked);
  connect(entry_.BTNDEL, &QPushButton::clicked, this, &RollCorrectionController::DeleteClicked);
  connect(entry_.BTNCAN, &QPushButton::clicked, this, &RollCorrectionController::CancelClicked);
}

bool RollCorrectionController::Confirm(const QString& title, const QString& question) {
  // EntryOpen goes false before the question is asked, so the entry counts as ended even when the
  // answer is No and the caller returns early.
  window_.State().EntryOpen = false;
  return ShowMessage(window_.Screen(), title, question, QMessageBox::Warning,
                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void RollCorrectionController::Finish(const QString& title, const QString& done,
                                      bool offerReprint) {
  ShowMessage(window_.Screen(), title, done, QMessageBox::Information);
  // The label on the roll still tells the old values: Yes prints it as the reprint does.
  if (offerReprint && AskYesNo(window_.Screen(), kReprintQuestionTitle, kAskReprint))
    ReprintListedRoll(window_, history_);
  // The weight display goes back to 0.0, the text it is built with.
  entry_.LBLWEIGHT->setText(QStringLiteral("0.0"));
  window_.ShowOnlyPanel(home_.SP1);
}

void RollCorrectionController::ModifyClicked() {
  if (RefusedOffline(window_)) return;
  if (!Confirm(kUpdateTitle, kAskUpdate)) return;
  const TerminalState& state = window_.State();
  // The corrected values come from the draft the operator edited on the entry panel, not from the
  // grid row.
  RollPanelCaptions panel;
  panel.lotNo = state.Draft.lotNo;
  panel.passCom = state.Draft.passCom;
  panel.rollCount = state.Draft.rollCount;
  panel.optIpt = state.Draft.RoomOptions();
  // Draft.HistRow picks the grid row the roll was opened from; RollCorrectionFor pairs it with
  // HistListedLot, the lot listed with it.
  const HistoryRow row = GridRow(history_.SS1, state.Draft.HistRow);
  const RollCorrection correction = RollCorrectionFor(row, state.HistListedLot, panel);
  // A failure leaves the panel open so the operator can fix the value and try again.
  // A write waits for its outcome whatever save_wait_s says: the operator must hear whether it
  // happened.
  const Status modified = OnDatabase(
      window_.Database(), [&rs = window_.DbRs(), correction] { return ModifyRoll(rs, correction); },
      DatabaseThread::Wait::Always);
  // On failure the log gets the roll's values and the database error, and Finish is skipped, so
  // there is neither a reprint offer nor a return home.
  if (!modified) {
    LogRollModifyFailed(RollLogOf(correction, row), modified.error());
    ShowMessage(window_.Screen(), kUpdateTitle, kUpdateFailed, QMessageBox::Warning);
    return;
  }
  LogRollModified(RollLogOf(correction, row));
  // The values listed before the change are compared with the correction, and only a change to one
  // the label carries offers the reprint.
  const ListedRollValues listed{state.HistListedLot, state.HistListedPassCom,
                                state.HistListedWorker, state.HistListedCount};
  Finish(kUpdateTitle, kUpdated, CorrectionChangesLabelledValues(listed, correction));
}

void RollCorrectionController::DeleteClicked() {
  if (RefusedOffline(window_)) return;
  if (!Confirm(kDeleteTitle, kAskDelete)) return;
  const TerminalState& state = window_.State();
  // The roll as it was listed: a lot chosen since has replaced the lot in the grid.
  const HistoryRow row = GridRow(history_.SS1, state.Draft.HistRow);
  const ListedRollKey key = ListedRollKeyOf(row, state.HistListedLot);
  const Status deleted = OnDatabase(
      window_.Database(), [&rs = window_.DbRs(), key] { return DeleteRoll(rs, key); },
      DatabaseThread::Wait::Always);
  if (!deleted) {
    LogRollDeleteFailed(RollLogOfListed(row, state.HistListedLot), deleted.error());
    ShowMessage(window_.Screen(), kDeleteTitle, kDeleteFailed, QMessageBox::Warning);
    return;
  }
  LogRollDeleted(RollLogOfListed(row, state.HistListedLot));
  // Finish is called without offerReprint, which defaults to false, so a delete never offers a
  // label.
  Finish(kDeleteTitle, kDeleted);
}

void RollCorrectionController::CancelClicked() {
  // Cancel writes nothing to the database, so it neither checks the offline state nor asks, and it
  // returns to SP3 rather than home.
  window_.State().EntryOpen = false;
  window_.ShowOnlyPanel(board_.SP3);
  entry_.LBLWEIGHT->setText(QStringLiteral("0.0"));
}

}  // namespace kt
