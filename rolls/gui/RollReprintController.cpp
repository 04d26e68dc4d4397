#include "rolls/gui/RollReprintController.h"

#include <QPushButton>

#include "config/SiteSettings.h"
#include "database/DatabaseThread.h"
#include "database/DbRecordset.h"
#include "offline/gui/ServerOrKept.h"
#include "orders/gui/OrderGrid.h"
#include "print/gui/LabelWindow.h"
#include "rolls/RollLog.h"
#include "rolls/RollReprint.h"
#include "rolls/gui/HistoryPanelBuilder.h"
#include "rolls/gui/RollEntryBuilder.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "terminal/TerminalStatus.h"
#include "widgets/MessageBoxes.h"

namespace kt {

namespace {

const QString kReprintTitle = QStringLiteral("Reprint");
const QString kRollGone = QStringLiteral(
    "선택하신 자료가 없습니다. 다시 조회하여 주십시오.     \r\n\r\n"
    "The roll is no longer stored. Please list the shift again.     ");

}  // namespace

RollReprintController::RollReprintController(TerminalHost& window, const RollEntryWidgets& entry,
                                             const HistoryWidgets& history)
    : window_(window), entry_(entry), history_(history) {
  connect(entry_.BTNREPRINT, &QPushButton::clicked, this, &RollReprintController::ReprintClicked);
}

void ReprintListedRoll(TerminalHost& window, const HistoryWidgets& history) {
  const TerminalState& state = window.State();
  const HistoryRow row = GridRow(history.SS1, state.Draft.HistRow);
  const Result<RollLabelTexts, ReprintFailure> texts = OnDatabase(
      window.Database(), [&rs = window.DbRs(), row] { return LoadReprintLabel(rs, row); });
  if (!texts) {
    LogLabelReprintFailed(RollLogOfListed(row, state.HistListedLot), texts.error());
    // Deleted or renumbered by another terminal since it was listed: no label for a roll that is
    // not stored. The panel stays, so the operator can leave it with cancel.
    if (texts.reason() == ReprintFailure::Query)
      ShowServerError(window.Screen());
    else if (texts.reason() == ReprintFailure::Gone)
      ShowMessage(window.Screen(), kReprintTitle, kRollGone, QMessageBox::Warning);
    else
      ShowCommonError(window.Screen(), texts.error());
    return;
  }
  // The label window reports (and logs) a printer failure itself, as it does after a save.
  LogLabelReprinted(RollLogOfReprint(row, texts.value()));
  window.StatusModel().NoteLabelOutcome(
      LabelWindow::ShowLabel(RollLabelRecord(texts.value()), LabelOutputFrom(window.Settings()),
                             window.LabelWaitSeconds(), window.Screen()));
}

void RollReprintController::ReprintClicked() {
  if (RefusedOffline(window_)) return;
  ReprintListedRoll(window_, history_);
}

}  // namespace kt
