/*
 * Runs the worker picker that sets the roll draft's worker. Touching the entry's worker label or
 * frame loads a team's workers into SS2 and swaps frame SP4 for SP7. The team buttons reload the
 * list for another team, and the two move buttons page through its columns. A tapped name writes
 * its code into the picked row of SS, or of SS1 in modify mode, stores the name in the draft,
 * redraws the entry and closes the picker. Grid rows and columns are 1-based here and converted
 * only at the Qt calls.
 */
#include "rolls/gui/WorkerController.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "config/SiteSettings.h"
#include "database/DbRecordset.h"
#include "offline/gui/ServerOrKept.h"
#include "orders/gui/MachineButtonsBuilder.h"
#include "orders/gui/OrderBoardBuilder.h"
#include "orders/gui/OrderGrid.h"
#include "orders/gui/RollDraftView.h"
#include "rolls/WorkerList.h"
#include "rolls/gui/HistoryPanelBuilder.h"
#include "rolls/gui/RollEntryBuilder.h"
#include "rolls/gui/WorkerPanelBuilder.h"
#include "terminal/BoardColumns.h"
#include "terminal/HistoryColumns.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TerminalPanels.h"
#include "widgets/TouchListStyle.h"
#include "widgets/WidgetEvents.h"

namespace kt {

namespace {

// With 1-based columns, 1, 3, 5 and so on hold codes and the even columns hold names.
bool IsCodeColumn(int column) { return column % 2 == 1; }
// A page: four pairs of a code column and a name column.
constexpr int kWorkerPageColumns = kWorkersPerPage / kWorkerRows * 2;

}  // namespace

WorkerController::WorkerController(TerminalHost& window, const WorkerWidgets& worker,
                                   const RollEntryWidgets& entry, const OrderBoardWidgets& board,
                                   const HistoryWidgets& history,
                                   const MachineButtonWidgets& machines,
                                   const TopBarWidgets& topBar)
    : window_(window),
      worker_(worker),
      entry_(entry),
      board_(board),
      history_(history),
      machines_(machines),
      topBar_(topBar) {
  OnTouch({entry_.LBLWORKER, entry_.SPWORKER}, [this] { OpenWorkerPanel(); });
  // Team buttons are indexed from 1; index 0 is never connected.
  for (int k = 1; k <= kWorkerTeams; ++k)
    connect(worker_.cmdWORKER_TEAM[k], &QPushButton::clicked, this, [this, k] { TeamClicked(k); });
  for (int index : {0, 1})
    connect(worker_.cmdMOVE[index], &QPushButton::clicked, this,
            [this, index] { MoveClicked(index); });
  // Qt's 0-based cell becomes the 1-based column and row that WorkerClicked expects.
  connect(worker_.SS2, &QTableWidget::cellClicked, this,
          [this](int row, int column) { WorkerClicked(column + 1, row + 1); });
  connect(worker_.BTNCLOSE, &QPushButton::clicked, this, [this] { ClosePanel(); });
}

void WorkerController::OpenWorkerPanel() {
  LoadWorkerList(FNFind_Team());
  worker_.SP7->show();
  entry_.SP4->hide();
  // Called after the panel is shown, so the tap that opened it can be recognised in WorkerClicked.
  secondTap_.Opened();
}

QString WorkerController::FNFind_Team() {
  // Slot 0 is unused and stays true; slots 1 to kWorkerTeams are matched to the machine buttons.
  std::vector<bool> visible(kWorkerTeams + 1, true);
  for (int i = 1; i <= kWorkerTeams; ++i) {
    // A team button is offered only while its machine button BTN_S is visible.
    visible[static_cast<size_t>(i)] = !machines_.BTN_S[i]->isHidden();
    worker_.cmdWORKER_TEAM[i]->setVisible(visible[static_cast<size_t>(i)]);
  }
  return WorkerTeamCode(PickedDepartmentIndex(visible));
}

void WorkerController::TeamClicked(int index) {
  // Every team button except the one tapped is shown.
  for (int k = 1; k <= kWorkerTeams; ++k) worker_.cmdWORKER_TEAM[k]->setVisible(k != index);
  // Focus goes to Picture1, away from the team button just hidden.
  topBar_.Picture1->setFocus();
  LoadWorkerList(WorkerTeamCode(index));
}

void WorkerController::LoadWorkerList(const QString& teamCode) {
  // Offline the list is not asked for (see LotController::LoadLotList).
  const Result<WorkerList> loaded = AskServer(
      window_, [&rs = window_.DbRs(), teamCode] { return kt::LoadWorkerList(rs, teamCode); });
  // On a failed query the grid keeps whatever it showed before.
  if (!loaded.ok()) {
    ShowServerError(window_.Screen());
    return;
  }
  QTableWidget* grid = worker_.SS2;
  // Setting the row count to zero first drops every cell of the previous list before the empty
  // rows come back.
  grid->setRowCount(0);
  grid->setRowCount(kWorkerRows);
  const WorkerList& list = loaded.value();
  if (list.workers.empty()) {
    // One empty page; nothing of another team's pages stays on show.
    ShowSinglePage();
    // With no workers there is no current cell to mark.
    grid->setCurrentCell(-1, -1);
    return;
  }
  // The warning does not stop the fill: the workers that were returned are still shown.
  if (list.tooMany())
    ShowMessage(window_.Screen(), kTooManyWorkersTitle, kTooManyWorkersText, QMessageBox::Critical);

  // Repainting is held off until every cell is written and the page is chosen.
  grid->setUpdatesEnabled(false);
  int currentRow = 0, currentColumn = 0;
  // The draft's worker is marked when the list holds its name. If several cells match, the last
  // one wins; if none does, row and column stay 0.
  const QString shownWorker = window_.State().Draft.workerName.trimmed();
  for (int k = 1; k <= static_cast<int>(list.workers.size()); ++k) {
    const WorkerEntry& w = list.workers[static_cast<size_t>(k - 1)];
    const WorkerCell cell = WorkerCellOf(k);
    const QString nameText = WorkerNameText(w);
    SetGridCell(grid, cell.row, cell.codeColumn, w.code);
    SetGridCell(grid, cell.row, cell.codeColumn + 1, nameText);
    if (nameText == shownWorker) {
      currentRow = cell.row;
      currentColumn = cell.codeColumn + 1;
    }
  }
  // The move buttons appear only when recordCount is more than one page holds.
  if (list.recordCount <= kWorkersPerPage) {
    ShowSinglePage();
  } else {
    worker_.cmdMOVE[0]->show();
    worker_.cmdMOVE[1]->show();
    // The opening page is derived from the matched name column, which is 0 when nothing matched.
    MoveClicked(WorkerOpeningMove(currentColumn));
  }
  grid->setUpdatesEnabled(true);
  // From 1-based to Qt's 0-based indices: an unmatched worker gives (-1, -1), which leaves no cell
  // current.
  grid->setCurrentCell(currentRow - 1, currentColumn - 1);
}

void WorkerController::ShowSinglePage() {
  ShowPageColumns(worker_.SS2, 1, kWorkerPageColumns, IsCodeColumn);
  worker_.lblEMP_PAGE->clear();
  worker_.cmdMOVE[0]->hide();
  worker_.cmdMOVE[1]->hide();
}

void WorkerController::MoveClicked(int index) {
  const WorkerPage page = WorkerPageOf(index);
  ShowPageColumns(worker_.SS2, page.first, page.first + kWorkerPageColumns - 1, IsCodeColumn);
  worker_.lblEMP_PAGE->setText(page.pageText);
  worker_.cmdMOVE[0]->setEnabled(page.move0Enabled);
  worker_.cmdMOVE[1]->setEnabled(page.move1Enabled);
}

void WorkerController::WorkerClicked(int column, int row) {
  if (secondTap_.IsSecondTap()) return;  // the tap that opened the panel, once more
  // The code sits one column to the left of the tapped name. A blank code writes nothing, and the
  // panel still closes.
  const QString code = GridCell(worker_.SS2, row, column - 1).trimmed();
  if (!code.isEmpty()) {
    RollDraft& draft = window_.State().Draft;
    // In modify mode the code goes to the listed roll's row in SS1; otherwise it goes to the
    // picked order's row in SS.
    QTableWidget* grid = draft.ModifyMode ? history_.SS1 : board_.SS;
    const int target = draft.ModifyMode ? draft.HistRow : draft.OrderRow;
    // A row outside the grid is not written, but the draft still takes the name.
    if (target >= 1 && target <= grid->rowCount())
      SetGridCell(grid, target, draft.ModifyMode ? kHistWorkerCode : kColWorkId, code);
    draft.workerName = GridCell(worker_.SS2, row, column).trimmed();
    ShowRollDraft(draft, entry_);
  }
  // Every tap that is not the opening tap closes the picker, whether or not it held a worker.
  ClosePanel();
}

void WorkerController::ClosePanel() {
  worker_.SP7->hide();
  entry_.SP4->show();
}

}  // namespace kt
