/*
 * Drives the history panel SP6. ShowShift titles it and calls LoadRollHistory, which reads the
 * picked machine's rolls of a shift through OnDatabase and fills SS1 and the totals. A touched row
 * switches to the entry panel SP4 in correction mode: the listed values are copied into the
 * terminal state and into the draft that ShowRollDraft renders. BackClicked returns to the order
 * board SP3. The controller holds references to the host and the widget structs, so these must
 * outlive it.
 */
#include "rolls/gui/HistoryController.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "config/SiteSettings.h"
#include "database/DatabaseThread.h"
#include "database/DbRecordset.h"
#include "orders/gui/MachineButtonsBuilder.h"
#include "orders/gui/OrderBoardBuilder.h"
#include "orders/gui/OrderGrid.h"
#include "orders/gui/RollDraftView.h"
#include "rolls/RollHistory.h"
#include "rolls/gui/HistoryPanelBuilder.h"
#include "rolls/gui/RollEntryBuilder.h"
#include "terminal/HistoryColumns.h"
#include "terminal/ShiftNavigation.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "widgets/MessageBoxes.h"

namespace kt {

HistoryController::HistoryController(TerminalHost& window, const HistoryWidgets& history,
                                     const RollEntryWidgets& entry,
                                     const MachineButtonWidgets& machines,
                                     const OrderBoardWidgets& board)
    : window_(window), history_(history), entry_(entry), machines_(machines), board_(board) {
  // Only cells are clickable: a touch on the header row opens no roll.
  connect(history_.SS1, &QTableWidget::cellClicked, this,
          [this](int row, int) { RowClicked(row + 1); });
  connect(history_.BTNBEFORE, &QPushButton::clicked, this, &HistoryController::BackClicked);
}

void HistoryController::ShowShift(const ShiftKey& shift, const ShiftKey& onScreen) {
  history_.LBLHIST_TITLE->setText(ShiftListTitle(shift, onScreen));
  window_.ShowOnlyPanel(history_.SP6);
  LoadRollHistory(shift.jobDate, shift.dayGubun);
}

QString HistoryController::PickedMachineCode() const {
  // The picked machine is what the state says, not which button looks grey: a button's colour
  // is only how it is shown.
  const int index = window_.State().MachIndex;
  // MachIndex 0, or an index beyond the button list, yields an empty machine code.
  if (index < 1 || index >= static_cast<int>(machines_.BTN_HO.size())) return {};
  return machines_.BTN_HO[index]->property("Tag").toString();
}

void HistoryController::ShowTotals(int count, double totalKg) {
  history_.SPCNT->setText(RollCountText(count));
  history_.SPKG->setText(WeightTotalText(totalKg));
}

void HistoryController::LoadRollHistory(const QString& jobDate, const QString& dayGubun) {
  QTableWidget* grid = history_.SS1;
  // No row, no cell and no total of the shift listed before stays: an empty or failed list
  // shows an empty grid and zero. The rows that are listed again keep their cells' items and
  // take the new texts (making ~30 items per row afresh on every touch was most of the fill).
  grid->setCurrentItem(nullptr);
  grid->clearSelection();
  grid->scrollToTop();
  ShowTotals(0, 0);
  // The department, machine, job date and shift are copied into the lambda when it is made, so the
  // query uses the values as they were at the touch; only the record set is held by reference.
  const Result<RollHistory, HistoryLoadFailure> history = OnDatabase(
      window_.Database(),
      [&rs = window_.DbRs(), dept = window_.State().DeptCode, mach = PickedMachineCode(), jobDate,
       dayGubun] { return kt::LoadRollHistory(rs, dept, mach, jobDate, dayGubun); });
  if (!history) {
    // A failed load leaves no rows. A query refusal shows the generic server error; any other
    // failure shows its own reason text.
    grid->setRowCount(0);
    if (history.reason() == HistoryLoadFailure::Query)
      ShowServerError(window_.Screen());
    else
      ShowCommonError(window_.Screen(), history.error());
    return;
  }
  // Repaints are suspended while the rows are written and resumed before the totals are shown.
  grid->setUpdatesEnabled(false);
  grid->setRowCount(history->count());
  // The history vector counts from 0 and the grid rows from 1, hence rows[r - 1].
  for (int r = 1; r <= history->count(); ++r)
    SetGridRow(grid, r, kHistoryColumnCount, history->rows[r - 1]);
  grid->setUpdatesEnabled(true);
  ShowTotals(history->count(), history->totalKg);
}

void HistoryController::RowClicked(int row) {
  TerminalState& state = window_.State();
  RollDraft& draft = state.Draft;
  // EntryOpen stays set until BackClicked clears it.
  state.EntryOpen = true;
  window_.ShowOnlyPanel(entry_.SP4);
  // SPINS is hidden and SPUP is shown, so the panel offers correction of the stored roll rather
  // than a new save.
  entry_.SPINS->hide();
  entry_.SPUP->show();

  draft.HistRow = row;
  draft.ModifyMode = true;
  // The current cell is the roll's inspection-room column, converted to QTableWidget's 0-based
  // index.
  history_.SS1->setCurrentCell(row - 1, kHistIptCode - 1);
  const HistoryRow roll = GridRow(history_.SS1, row);
  // The lot, pass company, worker and count the roll was listed with are kept in the state apart
  // from the draft, which the operator may change.
  state.HistListedLot = roll.trimmed(kHistLotNo);
  state.HistListedPassCom = roll.trimmed(kHistPassCom);
  state.HistListedWorker = roll.trimmed(kHistWorkerCode);
  state.HistListedCount = roll.trimmed(kHistThisCount);

  entry_.LBLSNAME->setText(roll.trimmed(kHistSName));
  entry_.LBLMAKEDATE->setText(roll.trimmed(kHistJobDate) + QLatin1Char(' ') +
                              roll.trimmed(kHistDnName));
  entry_.LBLRPM->setText(roll.trimmed(kHistRpm));
  draft.workerName = roll.trimmed(kHistWorkerName);
  draft.lotNo = roll.trimmed(kHistLotNo);
  draft.passCom = roll.trimmed(kHistPassCom);
  draft.rollCount = roll.trimmed(kHistThisCount);
  entry_.LBLROLL_NO->setText(roll.trimmed(kHistRollNum));
  // The listed weight is shown with kListedWeightDecimals places.
  entry_.LBLWEIGHT->setText(ListedNumberText(roll.trimmed(kHistWeight), kListedWeightDecimals));

  const QString ipt = roll.trimmed(kHistIptCode);
  // "01" to "03" give rooms 1 to 3. "04", an empty code or any other text gives room 4, the same
  // default IptCodeFor uses when no button is set.
  draft.room = 4;
  if (ipt == QLatin1String("01"))
    draft.room = 1;
  else if (ipt == QLatin1String("02"))
    draft.room = 2;
  else if (ipt == QLatin1String("03"))
    draft.room = 3;
  // The draft is drawn only after all of its fields have been set.
  ShowRollDraft(draft, entry_);
}

void HistoryController::BackClicked() {
  window_.State().EntryOpen = false;
  // SS1 keeps its rows and selection, and only the visible panel changes.
  window_.ShowOnlyPanel(board_.SP3);
}

}  // namespace kt
