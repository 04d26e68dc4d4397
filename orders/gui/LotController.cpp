/*
 * Runs the lot choice panel sspLot, which takes the place of the roll entry panel SP4. Opening it
 * stores the lot key of the draft's source row and loads the lots into the twin grids ssLot and
 * ssPass_com, whose cells line up one for one. When there are many lots, they are paged two
 * columns at a time. A tap on a lot copies it and its pass company into the draft and back into
 * the source grid row, then closes the panel. The source is the history grid in modify mode and
 * the order board otherwise.
 */
#include "orders/gui/LotController.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "config/SiteSettings.h"
#include "database/DbRecordset.h"
#include "offline/gui/ServerOrKept.h"
#include "orders/gui/LotPanelBuilder.h"
#include "orders/gui/OrderBoardBuilder.h"
#include "orders/gui/OrderGrid.h"
#include "orders/gui/RollDraftView.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TerminalPanels.h"
#include "widgets/TouchListStyle.h"
#include "widgets/WidgetEvents.h"

namespace kt {

namespace {

void ShowPaging(const LotWidgets& lot, bool shown) {
  lot.lblLOT_PAGE->setVisible(shown);
  lot.cmdLOT_MOVE[0]->setVisible(shown);
  lot.cmdLOT_MOVE[1]->setVisible(shown);
}

}  // namespace

LotController::LotController(TerminalHost& window, const LotWidgets& lot,
                             const RollEntryWidgets& entry, const OrderBoardWidgets& board,
                             const HistoryWidgets& history, const TopBarWidgets& topBar)
    : window_(window), lot_(lot), entry_(entry), board_(board), history_(history), topBar_(topBar) {
  OnTouch({entry_.LBLLOT_NO, entry_.SPLOT_NO}, [this] { OpenLotPanel(); });
  for (int index : {0, 1})
    connect(lot_.cmdLOT_MOVE[index], &QPushButton::clicked, this,
            [this, index] { MoveClicked(index); });
  connect(lot_.ssLot, &QTableWidget::cellClicked, this,
          [this](int row, int column) { LotClicked(column + 1, row + 1); });
  connect(lot_.btnLot_Close, &QPushButton::clicked, this, [this] { ClosePanel(); });
}

LotSource LotController::Source() const {
  // Source, SourceGrid and SourceRow all follow ModifyMode, so the three agree on which grid and
  // row the lot belongs to.
  return window_.State().Draft.ModifyMode ? LotSource::History : LotSource::Order;
}

QTableWidget* LotController::SourceGrid() const {
  return Source() == LotSource::History ? history_.SS1 : board_.SS;
}

int LotController::SourceRow() const {
  return Source() == LotSource::History ? window_.State().Draft.HistRow
                                        : window_.State().Draft.OrderRow;
}

void LotController::OpenLotPanel() {
  TerminalState& state = window_.State();
  // The key is stored before LoadLotList runs, because LoadLotList reads it back from the state
  // for the query.
  StoreLotKey(state, LotKeyOf(GridRow(SourceGrid(), SourceRow()), Source()));
  state.KeyTarget = KeypadTarget::kNone;
  window_.MarkInputField(KeypadTarget::kNone);
  LoadLotList();
  lot_.sspLot->show();
  entry_.SP4->hide();
  // Marks the opening so that LotClicked can ignore the same touch when it arrives as a cell tap.
  secondTap_.Opened();
}

void LotController::LoadLotList() {
  for (QTableWidget* g : {lot_.ssLot, lot_.ssPass_com}) {
    g->setRowCount(0);
    // Setting zero rows first drops every cell of an earlier list before the fixed row count comes
    // back.
    g->setRowCount(kLotRowsPerColumn);
  }
  // An empty list is one empty page; nothing of an earlier order's pages stays on show.
  auto showEmpty = [this] {
    for (QTableWidget* g : {lot_.ssLot, lot_.ssPass_com}) g->setColumnCount(2);
    SizeLotColumns(lot_);
    ShowPageColumns(lot_.ssLot, 1, 2);
    ShowPaging(lot_, false);
  };
  // Offline the list is not asked for: the journal keeps no lots, and a hung server would only
  // make the touch wait out the time limit before the same server error.
  const Result<std::vector<LotEntry>> loaded = AskServer(
      window_, [&rs = window_.DbRs(), key = StoredLotKey(window_.State()),
                jobDate = topBar_.LBLDATE->text()] { return kt::LoadLotList(rs, key, jobDate); });
  // Any failure, offline included, leaves one empty page and shows the server message.
  if (!loaded.ok()) {
    showEmpty();
    ShowServerError(window_.Screen());
    return;
  }
  const std::vector<LotEntry>& lots = loaded.value();
  const int n = static_cast<int>(lots.size());
  if (n == 0) {
    showEmpty();
    return;
  }
  if (n > kLotWarnAbove)
    ShowMessage(window_.Screen(), kTooManyLotsTitle, kTooManyLotsText, QMessageBox::Warning);

  for (QTableWidget* g : {lot_.ssLot, lot_.ssPass_com}) {
    // Painting is held off while the cells fill, and turned back on at the end.
    g->setUpdatesEnabled(false);
    g->setColumnCount(LotColumnCount(n));
  }
  SizeLotColumns(lot_);
  for (int k = 1; k <= n; ++k) {
    const LotCell cell = LotCellOf(k);
    SetGridCell(lot_.ssLot, cell.row, cell.column, lots[static_cast<size_t>(k - 1)].lotNo);
    SetGridCell(lot_.ssPass_com, cell.row, cell.column, lots[static_cast<size_t>(k - 1)].passCom);
  }
  // Found before paging, so the page shown is the one that holds the draft's current lot.
  const LotCell current = CurrentLotCell(lots, window_.State().Draft.lotNo);
  if (!LotsArePaged(n)) {
    ShowPageColumns(lot_.ssLot, 1, 2);
    ShowPaging(lot_, false);
  } else {
    ShowPaging(lot_, true);
    ShowLotPage(LotPageStart(current.column));
  }
  for (QTableWidget* g : {lot_.ssLot, lot_.ssPass_com}) {
    g->setUpdatesEnabled(true);
    // The one-based cell is turned back into zero-based indexes here.
    g->setCurrentCell(current.row - 1, current.column - 1);
  }
}

void LotController::ShowLotPage(int first) {
  const LotPage page = LotPageAt(first, lot_.ssLot->columnCount());
  ShowPageColumns(lot_.ssLot, page.first, page.first + 1);
  lot_.lblLOT_PAGE->setText(page.pageText);
  lot_.cmdLOT_MOVE[0]->setEnabled(page.previousEnabled);
  lot_.cmdLOT_MOVE[1]->setEnabled(page.nextEnabled);
}

void LotController::MoveClicked(int index) {
  ShowLotPage(LotMoveTarget(PageFirstColumn(lot_.ssLot), lot_.ssLot->columnCount(), index));
}

void LotController::LotClicked(int column, int row) {
  if (secondTap_.IsSecondTap()) return;  // the tap that opened the panel, once more
  const QString lotNo = GridCell(lot_.ssLot, row, column).trimmed();
  const QString passCom = GridCell(lot_.ssPass_com, row, column).trimmed();
  // A tap on an empty cell changes nothing, but it still closes the panel.
  if (!lotNo.isEmpty()) {
    RollDraft& draft = window_.State().Draft;
    draft.lotNo = lotNo;
    draft.passCom = passCom;
    ShowRollDraft(draft, entry_);
    QTableWidget* grid = SourceGrid();
    const int sourceRow = SourceRow();
    // The write-back is skipped for a row outside the grid; the draft still takes the lot.
    if (sourceRow >= 1 && sourceRow <= grid->rowCount()) {
      const LotWriteBack to = LotWriteBackOf(Source());
      SetGridCell(grid, sourceRow, to.lotColumn, lotNo);
      SetGridCell(grid, sourceRow, to.passComColumn, passCom);
    }
  }
  ClosePanel();
}

void LotController::ClosePanel() {
  lot_.sspLot->hide();
  entry_.SP4->show();
}

}  // namespace kt
