#include "rolls/gui/RollSaveController.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProgramRecords.h"
#include "app/gui/MessageBoxes.h"
#include "orders/gui/OrderGrid.h"
#include "print/gui/LabelWindow.h"
#include "rolls/BookedWeight.h"
#include "rolls/RollInsertStatement.h"
#include "rolls/RollNumberCheck.h"
#include "scale/ScaleLink.h"
#include "terminal/gui/TerminalStyle.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt {

namespace {

const QString kSaveTitle = QStringLiteral("Save");
const QString kLotMissingText =
    QStringLiteral("LOT NO를 입력하여 주십시오.     \r\n\r\nEnter the LOT NO.     ");
const QString kWeightMissingText =
    QStringLiteral("중량을 입력하여 주십시오.     \r\n\r\nEnter the weight.     ");
const QString kSaveFailedText = QStringLiteral(
    "자료가 저장되지 않았습니다. 다시시도하여주십시오.     \r\n\r\n"
    "Could not be saved. Please try again.     ");

}  // namespace

RollSaveController::RollSaveController(TerminalWindow& window) : window_(window) {
  TerminalWidgets& w = window_.Widgets();
  connect(w.entry.BTNSAVE, &QPushButton::clicked, this, &RollSaveController::SaveClicked);
  connect(w.entry.BTNCANCEL, &QPushButton::clicked, this, &RollSaveController::CancelClicked);
}

void RollSaveController::CancelClicked() {
  window_.State().IdleMs = 0;
  window_.State().EntryOpen = 0;
  window_.ShowOnlyPanel(window_.Widgets().home.SP1);
  window_.SetAllMachineColours(kMachineNormal);
}

void RollSaveController::SaveFailed() {
  window_.DbRs().RollbackTrans();
  ReportSaveFailure();
}

void RollSaveController::ReportSaveFailure() {
  ShowMessage(&window_, kSaveTitle, kSaveFailedText, QMessageBox::Warning);
  window_.ShowOnlyPanel(window_.Widgets().home.SP1);
}

void RollSaveController::SaveClicked() {
  TerminalWidgets& w = window_.Widgets();
  TerminalState& state = window_.State();
  if (w.entry.LBLLOT_NO->text().trimmed().isEmpty()) {
    ShowMessage(&window_, kSaveTitle, kLotMissingText, QMessageBox::Warning);
    return;
  }
  // A caption that is no number at all stops the save like a missing weight: nothing is written;
  // so does a moving reading where the site books stable ones only.
  const CaptionWeight weight = ParseWeightCaption(w.entry.LBLWEIGHT->text());
  if (weight.status == CaptionWeight::Status::NotNumber || !IsWeightInRange(weight.value) ||
      !ReadingMayBeBooked(window_.Scale().LatestStability(), window_.Settings().requireStable)) {
    ShowMessage(&window_, kSaveTitle, kWeightMissingText, QMessageBox::Warning);
    return;
  }

  state.IdleMs = 0;
  state.EntryOpen = 0;
  DbRecordset& rs = window_.DbRs();
  // Without a transaction the INSERT would commit on its own and a later refusal could not
  // take it back: the roll would be stored while the operator is told it was not.
  if (!rs.BeginTrans()) {
    ReportSaveFailure();
    return;
  }

  const BoardRow order = GridRow(w.board.SS, state.OrderRow);
  RollEntryCaptions entry;
  entry.rollNo = w.entry.LBLROLL_NO->text();
  entry.lotNo = w.entry.LBLLOT_NO->text();
  entry.rpm = w.entry.LBLRPM->text();
  entry.rollCount = w.entry.LBLROLL_COUNT->text();
  entry.passCom = w.entry.LBLPASS_COM->text();
  for (int i = 0; i < 4; ++i) entry.optIpt[i] = w.entry.OPTIPT[i + 1]->isChecked();
  const RollInsertValues row = RollInsertValuesFor(order, entry, weight.value);

  LabelRecord& label = LabelPrint();
  RollKeyRecord& key = RollKey();
  label.PrtWsName = order.trimmed(kColWsName);
  key.RollMachCode = row.machCode;
  key.RollOrdSerl = row.ordSerl;
  key.RollDayGubun = row.dayGubun;
  key.RollJobDate = row.jobDate;
  label.PrtLotNo = row.lotNo;
  label.PrtPassCom = row.passCom;
  key.RollRealKg = row.realKg;
  label.PrtNetKg = row.netKg;

  // Another terminal at the same machine may have stored this number since the order was
  // picked; picking the order again computes a fresh one.
  if (CheckRollNumberFree(rs, row.machCode, row.jobDate, row.rollNo) != RollNumberState::Free ||
      !rs.ExecuteSql(RollInsertStatement(row))) {
    SaveFailed();
    return;
  }
  window_.ShowOnlyPanel(w.entry.SP5);
  if (!rs.CommitTrans()) {
    SaveFailed();
    return;
  }

  // The label is printed only once the roll is committed: a printer fault never costs a roll.
  label.PrtJobDate = order.trimmed(kColOrderDate);
  label.PrtRollNo = w.entry.LBLROLL_NO->text().trimmed();
  label.PrtStyleNo = order.trimmed(kColStyleNo);
  label.PrtCustName = order.trimmed(kColCustSName);
  label.PrtLotNo = row.lotNo;
  label.PrtPassCom = row.passCom;
  label.PrtGubunName = order.trimmed(kColGubunName);
  key.RollRealKg = row.realKg;
  label.PrtNetKg = row.netKg;
  LabelWindow::ShowLabel(LabelOutputFrom(window_.Settings()), window_.LabelWaitSeconds());

  window_.SetAllMachineColours(kMachineNormal);
  window_.ShowOnlyPanel(w.home.SP1);
  w.entry.LBLWEIGHT->setText(QStringLiteral("0.0"));
}

}  // namespace kt
