#include "orders/gui/BoardController.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/OperationsLog.h"
#include "config/SiteSettings.h"
#include "database/DatabaseThread.h"
#include "offline/gui/ServerOrKept.h"
#include "orders/BoardSlot.h"
#include "orders/gui/OrderBoardBuilder.h"
#include "orders/gui/OrderGrid.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TerminalPanels.h"
#include "widgets/TerminalStyle.h"

namespace kt {

namespace {

const QString kNoScheduleText =
    QStringLiteral("등록된 생산스케줄이 없습니다.     \r\n\r\nSchedule is not registered.     ");

}  // namespace

BoardController::BoardController(TerminalHost& window, const OrderBoardWidgets& board,
                                 const TopBarWidgets& topBar, const HomeWidgets& home,
                                 const ExitWidgets& exit)
    : window_(window), board_(board), topBar_(topBar), home_(home), exit_(exit) {
  connect(board_.Command2, &QPushButton::clicked, this, &BoardController::HomeClicked);
  OnRollsReplayed(window_, this, [this](const QStringList& machCodes) { RollsStored(machCodes); });
}

void BoardController::RollsStored(const QStringList& machCodes) {
  // The shown board's made weight and roll count now include what the replay stored. Not under
  // a message box or the label window: their handler goes on with the board as it stands.
  if (board_.SP3->isHidden() || !machCodes.contains(shownMachCode_) ||
      QApplication::activeModalWidget())
    return;
  // A handler waiting for the database goes on with the board as it stands; the board is loaded
  // again once nothing waits.
  if (window_.Database().Waiting()) {
    connect(
        &window_.Database(), &DatabaseThread::idle, this,
        [this, machCodes] { RollsStored(machCodes); }, Qt::SingleShotConnection);
    return;
  }
  LoadOrderBoard(shownMachCode_);
}

void BoardController::HomeClicked() {
  // Only the board goes: the home panel comes back as it was left.
  board_.SP3->hide();
  home_.SP1->show();
}

void BoardController::LoadOrderBoard(const QString& machCode) {
  exit_.TXTPW->clear();
  window_.ShowOnlyPanel(board_.SP3);
  for (int i = 1; i <= kBoardSlotCount; ++i) {
    board_.BTNORD[i]->setEnabled(true);
    board_.BTNEND[i]->setEnabled(true);
  }
  shownMachCode_ = machCode;
  // Offline, the kept board serves at once: asking a hung server would hold every press for the
  // statement time limit.
  const std::optional<std::vector<BoardRow>> rows =
      BoardOrKept(window_, window_.State().DeptCode, machCode, topBar_.LBLDATE->text(),
                  topBar_.LBLDN->text(), [this] { HideSlotsFrom(1); });
  if (!rows) return;
  if (rows->empty()) {
    HideSlotsFrom(1);
    // The operator touched the machine and got no order: said in the log like any refused pick.
    OrderLogFields touched;
    touched.machine = machCode;
    LogOrderPickRefused(touched, ShownText(kNoScheduleText));
    // SS keeps the previous machine's rows, which no slot shows and nothing can pick.
    ShowMessage(window_.Screen(), QStringLiteral("Warning"), kNoScheduleText, QMessageBox::Warning);
    return;
  }
  const int n = static_cast<int>(rows->size());
  board_.SS->setRowCount(n);
  for (int i = 1; i <= n; ++i) {
    const BoardRow& row = rows.value()[i - 1];
    if (i <= kBoardSlotCount) {
      const Result<BoardSlotView> view = BoardSlotFor(row, n);
      if (!view) {
        // The slots and rows filled so far stay.
        HideSlotsFrom(i);
        ShowCommonError(window_.Screen(), view.error());
        return;
      }
      FillSlot(i, view.value());
    }
    SetGridRow(board_.SS, i, kBoardColumnCount, row.cells());
  }
  HideSlotsFrom(n + 1);
}

void BoardController::HideSlotsFrom(int first) {
  // A slot that shows an order again is never hidden in between: hiding and showing it would
  // repaint the whole slot, captions and frames included, where only its figures changed.
  for (int i = first; i <= kBoardSlotCount; ++i) board_.SPORD[i]->hide();
}

void BoardController::FillSlot(int i, const BoardSlotView& view) {
  board_.BTNEND[i]->setVisible(view.closeVisible);
  SetBackColor(board_.BTNORD[i], view.orderBackColour);
  board_.BTNORD[i]->setText(view.orderText);
  SetFontPointSize(board_.BTNORD[i], view.orderFontSize);
  board_.SPORD[i]->show();

  board_.LBLORD_WORKER[i]->setText(view.workerName);
  board_.LBLORD_WORKER1[i]->setText(view.workerName);
  // The hidden twin measures the name on one line; a wider name needs the label's two lines.
  const int measured =
      QFontMetrics(board_.LBLORD_WORKER1[i]->font()).horizontalAdvance(view.workerName);
  const int top = WorkerLabelTop(measured, board_.LBLORD_WORKER[i]->width());
  board_.LBLORD_WORKER[i]->move(board_.LBLORD_WORKER[i]->x(), Px(top));

  board_.LBLORD_TARGETS[i]->setText(view.targetText);
  SetForeColor(board_.LBLORD_TARGETS[i], view.targetColour);
  board_.LBLORD_MAKE[i]->setText(view.madeText);
  SetForeColor(board_.LBLORD_MAKE[i], view.madeColour);
  board_.LBLMI[i]->setText(view.shortfallText);
  SetForeColor(board_.LBLMI[i], view.shortfallColour);
  SetBackColor(board_.BTNEND[i], view.closeBackColour);
}

}  // namespace kt
