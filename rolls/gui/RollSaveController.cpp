#include "rolls/gui/RollSaveController.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "base/Clock.h"
#include "base/ProgramRecords.h"
#include "config/SiteSettings.h"
#include "database/DatabaseThread.h"
#include "database/DbRecordset.h"
#include "offline/OfflineJournal.h"
#include "offline/OfflineTexts.h"
#include "offline/ServerTimeSeen.h"
#include "orders/RollNumber.h"
#include "orders/gui/OrderBoardBuilder.h"
#include "orders/gui/OrderGrid.h"
#include "print/gui/LabelWindow.h"
#include "rolls/BookedWeight.h"
#include "rolls/LabelsOwed.h"
#include "rolls/MissingSaveValue.h"
#include "rolls/RollInsertStatement.h"
#include "rolls/RollLabelRecord.h"
#include "rolls/RollLog.h"
#include "rolls/RollSave.h"
#include "rolls/SaveFailure.h"
#include "rolls/gui/RollEntryBuilder.h"
#include "rolls/gui/SettlingCaption.h"
#include "scale/ScaleLink.h"
#include "scale/SettleWait.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "terminal/TerminalStatus.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TerminalPanels.h"
#include "widgets/TerminalStyle.h"

namespace kt {

namespace {

const QString kSaveTitle = QStringLiteral("Save");
const QString kLotMissingText =
    QStringLiteral("LOT NO를 입력하여 주십시오.     \r\n\r\nEnter the LOT NO.     ");
const QString kWeightMissingText =
    QStringLiteral("중량을 입력하여 주십시오.     \r\n\r\nEnter the weight.     ");
// The Part's weight message asks for a weight, which cannot be typed: without a scale the operator
// must hear that the scale is the problem.
const QString kScaleNotConnectedText = QStringLiteral(
    "저울이 연결되어 있지 않습니다. 저울 연결을 확인하여 주십시오.     \r\n\r\n"
    "The scale is not connected. Check the scale's cable and power.     ");
const QString kScaleNotSettledText = QStringLiteral(
    "저울이 아직 안정되지 않았습니다. 잠시 기다린 후 저장을 다시 누르십시오.     \r\n\r\n"
    "The scale has not settled. Wait a moment and press SAVE again.     ");
const QString kNoRpmText = QStringLiteral(
    "이 오더는 이번 근무조의 R.P.M이 없어 저장할 수 없습니다.\r\n"
    "사무실에서 이 근무조의 작업 일정을 등록하여야 합니다.     \r\n\r\n"
    "This order has no RPM for this shift, so the roll cannot be saved.\r\n"
    "The office must schedule the order for this shift.     ");
const QString kNoRollCountText =
    QStringLiteral("절 카운트를 입력하여 주십시오.     \r\n\r\nEnter the roll count.     ");
const QString kSaveFailedText = QStringLiteral(
    "자료가 저장되지 않았습니다. 다시시도하여주십시오.     \r\n\r\n"
    "Could not be saved. Please try again.     ");
// Trying again cannot help a database without room, and a taken number is taken for good.
const QString kDatabaseFullText = QStringLiteral(
    "데이터베이스의 디스크가 가득 차서 롤이 저장되지 않았습니다. 관리자에게 문의하여 주십시오.     "
    "\r\n\r\n"
    "The database's disk is full: the roll is not saved. Please contact the administrator.     ");
QString NumberTakenText(const QString& rollNo) {
  return QStringLiteral(
             "다른 단말기가 롤 번호 %1을(를) 먼저 저장하여 이 롤은 저장되지 않았습니다. 오더를 다시 "
             "선택하여 주십시오.     \r\n\r\n"
             "Another terminal saved roll number %1 first: this roll is not saved. Please pick "
             "the order again.     ")
      .arg(rollNo.trimmed());
}

// The save failure's own text: what stopped it, when the terminal can tell.
QString SaveFailedText(const QString& reason, const QString& rollNo) {
  switch (SaveFailureOf(reason)) {
    case SaveFailure::DatabaseFull:
      return kDatabaseFullText;
    case SaveFailure::NumberTaken:
      return NumberTakenText(rollNo);
    case SaveFailure::Other:
      break;
  }
  return kSaveFailedText;
}

}  // namespace

RollSaveController::RollSaveController(TerminalHost& window, const RollEntryWidgets& entry,
                                       const OrderBoardWidgets& board, const HomeWidgets& home)
    : window_(window), entry_(entry), board_(board), home_(home) {
  connect(entry_.BTNSAVE, &QPushButton::clicked, this, &RollSaveController::SaveClicked);
  connect(entry_.BTNCANCEL, &QPushButton::clicked, this, &RollSaveController::CancelClicked);
}

void RollSaveController::CancelClicked() {
  window_.State().EntryOpen = false;
  window_.ShowOnlyPanel(home_.SP1);
  window_.SetAllMachineColours(kMachineNormal);
}

RollEntryCaptions RollSaveController::EntryCaptions() const {
  const RollDraft& draft = window_.State().Draft;
  RollEntryCaptions captions;
  captions.rollNo = entry_.LBLROLL_NO->text();
  captions.lotNo = draft.lotNo;
  captions.rpm = entry_.LBLRPM->text();
  captions.rollCount = draft.rollCount;
  captions.passCom = draft.passCom;
  captions.optIpt = draft.RoomOptions();
  return captions;
}

RollLogFields RollSaveController::ShownRoll() const {
  return RollLogOfEntry(GridRow(board_.SS, window_.State().Draft.OrderRow),
                        entry_.LBLROLL_NO->text(), window_.State().Draft.lotNo,
                        entry_.LBLWEIGHT->text());
}

void RollSaveController::Refuse(const QString& text, const QString& detail) {
  // The journal names what the operator read, so a call from the floor and the log agree.
  LogRollSaveRefused(ShownRoll(), ShownText(text), detail);
  ShowMessage(window_.Screen(), kSaveTitle, text, QMessageBox::Warning);
}

void RollSaveController::SaveClicked() {
  TerminalState& state = window_.State();
  if (state.Draft.lotNo.trimmed().isEmpty()) {
    Refuse(kLotMissingText);
    return;
  }
  // A swinging reading is no weight of the roll; the settled one is booked, and shown on the label.
  const bool requireStable = window_.Settings().requireStable;
  if (requireStable) {
    const SettlingCaption settling(entry_.BTNSAVE, window_.Scale());
    WaitWhileMoving(window_.Scale(), window_.Settings().settleWaitMs);
  }
  // A caption that is no number at all stops the save like a missing weight: nothing is written.
  const CaptionWeight weight = ParseWeightCaption(entry_.LBLWEIGHT->text());
  const bool weightUsable =
      weight.status != CaptionWeight::Status::NotNumber && IsWeightInRange(weight.value);
  if (!weightUsable) {
    Refuse(window_.Scale().PortIsOpen() ? kWeightMissingText : kScaleNotConnectedText,
           QStringLiteral("weight not a number in 1.0 to 40.0 kg"));
    return;
  }
  if (!ReadingMayBeBooked(window_.Scale().LatestStability(), requireStable)) {
    Refuse(kScaleNotSettledText, QStringLiteral("reading still moving after settle_wait_s"));
    return;
  }
  // Checked before the transaction, so the entry with its lot and worker stays for the operator.
  const RollEntryCaptions captions = EntryCaptions();
  switch (FirstMissingSaveValue(captions)) {
    case MissingSaveValue::Rpm:
      Refuse(kNoRpmText);
      return;
    case MissingSaveValue::RollCount:
      Refuse(kNoRollCountText);
      return;
    case MissingSaveValue::None:
      break;
  }

  state.EntryOpen = false;
  const BoardRow order = GridRow(board_.SS, state.Draft.OrderRow);
  const RollInsertValues row = RollInsertValuesFor(order, captions, weight.value);
  OfflineJournal* journal = window_.Journal();
  // While rolls wait in the journal, a new one joins them: the journal is sent in order.
  if (IsOffline(journal) &&
      KeepInJournal(*journal, order, row, false, QStringLiteral("offline")) != Journalled::No)
    return;
  NoteLabelOwed(order, row);
  const Status saved = SaveOnDatabase(row);
  if (!saved) {
    // Not stored (or, with its commit's answer lost, kept in the journal with its label).
    ClearLabelOwed(row);
    // A database that does not answer is no fault of the roll: it is kept on this terminal.
    if (journal && journal->DatabaseAway() &&
        KeepInJournal(*journal, order, row, true, saved.error()) != Journalled::No)
      return;
    LogRollSaveFailed(RollLogOf(row), saved.error());
    window_.StatusModel().NoteSaveFailed();
    // The entry is abandoned; picking the order again computes a fresh roll number.
    ShowMessage(window_.Screen(), kSaveTitle, SaveFailedText(saved.error(), row.rollNo),
                QMessageBox::Warning);
    window_.ShowOnlyPanel(home_.SP1);
    return;
  }

  LogRollSaved(RollLogOf(row));
  window_.StatusModel().NoteRollSaved(row.rollNo, window_.ClockSource().Now());
  if (journal) journal->NoteStored(row);
  // The label is printed only once the roll is committed: a printer fault never costs a roll.
  // A label that did not print stays owed: the next start lists the roll with a reprint.
  if (PrintLabelAndGoHome(order, row) == 0) ClearLabelOwed(row);
}

void RollSaveController::NoteLabelOwed(const BoardRow& order, const RollInsertValues& row) {
  const OwedLabel owed{row.machCode, row.jobDate, row.rollNo, row.realKg,
                       SavedRollLabel(order, row)};
  if (const Status noted = kt::NoteLabelOwed(LabelsOwedPath(), owed); !noted)
    LogLabelsOwedNotKept(noted.error());
}

void RollSaveController::ClearLabelOwed(const RollInsertValues& row) {
  if (const Status cleared =
          kt::ClearLabelOwed(LabelsOwedPath(), row.machCode, row.jobDate, row.rollNo);
      !cleared)
    LogLabelsOwedNotKept(cleared.error());
}

Status RollSaveController::SaveOnDatabase(const RollInsertValues& row) {
  // Only the blank panel stays on screen from the insert until the label has printed. The word
  // comes from the database thread and is heeded only while this save is still waited for: a save
  // given up on (save_wait_s) must not blank the panel of whatever the operator does next.
  auto awaited = std::make_shared<bool>(true);
  QWidget* screen = window_.Screen();
  auto inserted = [this, screen, awaited] {
    QMetaObject::invokeMethod(screen, [this, awaited] {
      if (*awaited) window_.ShowOnlyPanel(entry_.SP5);
    });
  };
  // With a journal, the server's clock is read after each save: a roll kept in a later outage
  // carries its weigh time on that clock, not the replay's.
  OfflineJournal* journal = window_.Journal();
  auto serverNow = std::make_shared<ServerTimeSeen>();
  const Status saved = OnDatabase(window_.Database(), [&rs = window_.DbRs(), row, inserted, journal,
                                                       serverNow, &clock = window_.ClockSource()] {
    Status done = SaveRoll(rs, row, inserted);
    if (done && journal) *serverNow = ReadServerTimeSeen(rs, clock);
    return done;
  });
  *awaited = false;
  if (saved && journal && !serverNow->server.isEmpty())
    journal->NoteServerClock(serverNow->server, serverNow->terminal);
  return saved;
}

RollSaveController::Journalled RollSaveController::KeepInJournal(OfflineJournal& journal,
                                                                 const BoardRow& order,
                                                                 const RollInsertValues& row,
                                                                 bool triedLive,
                                                                 const QString& reason) {
  // A roll the database would refuse for its own values is refused now, as it would be online.
  if (!RollInsertStatement(row).ok() || !RollNoBelongsTo(row.rollNo, row.machName, row.jobDate))
    return Journalled::No;
  const Result<qint64> kept = journal.KeepRoll(row, SavedRollLabel(order, row),
                                               window_.ClockSource().Now(), triedLive, reason);
  if (!kept) {
    // The journal's own reason (a full disk, the file gone), not the database's: that one is
    // known already and is not what stopped the roll.
    LogRollSaveFailed(RollLogOf(row), kept.error());
    window_.StatusModel().NoteSaveFailed();
    ShowMessage(window_.Screen(), kSaveTitle, JournalRefusedText(kept.error()),
                QMessageBox::Warning);
    window_.ShowOnlyPanel(home_.SP1);
    return Journalled::Failed;
  }
  window_.StatusModel().NoteRollSaved(row.rollNo, window_.ClockSource().Now());
  window_.ShowOnlyPanel(entry_.SP5);
  PrintLabelAndGoHome(order, row);
  return Journalled::Kept;
}

LabelRecord RollSaveController::SavedRollLabel(const BoardRow& order,
                                               const RollInsertValues& row) const {
  // Filled the one way the reprint fills it too, so a reprinted label says what this one says.
  return RollLabelRecord(SavedRollLabelTexts(order, row, window_.State().PrtChimSu));
}

int RollSaveController::PrintLabelAndGoHome(const BoardRow& order, const RollInsertValues& row) {
  const int printError = LabelWindow::ShowLabel(
      SavedRollLabel(order, row), LabelOutputFrom(window_.Settings()), window_.LabelWaitSeconds(),
      window_.Screen(), SavedRollNoPrinterNote(), kSaveTitle);
  window_.StatusModel().NoteLabelOutcome(printError);

  window_.SetAllMachineColours(kMachineNormal);
  window_.ShowOnlyPanel(home_.SP1);
  entry_.LBLWEIGHT->setText(QStringLiteral("0.0"));
  return printError;
}

}  // namespace kt
