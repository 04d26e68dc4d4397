#include "orders/gui/BoardController.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/gui/MessageBoxes.h"
#include "orders/BoardSlot.h"
#include "orders/BoardStatement.h"
#include "orders/gui/OrderGrid.h"
#include "terminal/gui/TerminalStyle.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt {

namespace {

constexpr int kSlots = 5;
const QString kNoScheduleText =
    QStringLiteral("등록된 생산스케줄이 없습니다.     \r\n\r\nSchedule is not registered.     ");

void SetTextColour(QLabel* label, quint32 colour) {
  if (IsSystemColour(colour))
    SetForeColor(label, QApplication::palette().color(QPalette::ButtonText));
  else
    SetForeColor(label, static_cast<VbColor>(colour));
}

}  // namespace

BoardController::BoardController(TerminalWindow& window) : window_(window) {}

void BoardController::LoadOrderBoard(const QString& machCode) {
  TerminalWidgets& w = window_.Widgets();
  w.exit.TXTPW->clear();
  window_.ShowOnlyPanel(w.board.SP3);
  for (int i = 1; i <= kSlots; ++i) {
    w.board.SPORD[i]->hide();
    w.board.BTNORD[i]->setEnabled(true);
    w.board.BTNEND[i]->setEnabled(true);
  }
  const SqlStatement statement = BoardStatement(window_.State().DeptCode, machCode,
                                                w.topBar.LBLDATE->text(), w.topBar.LBLDN->text());
  DbRecordset& rs = window_.DbRs();
  if (!rs.OpenRs(statement, 1, 3)) {
    ShowServerError(&window_);
    return;
  }
  if (rs.Eof()) {
    ShowMessage(&window_, QStringLiteral("Warning"), kNoScheduleText, QMessageBox::Warning);
    rs.CloseRs();
    return;
  }
  rs.MoveFirst();
  const int n = rs.RecordCount();
  w.board.SS->setRowCount(n);
  for (int i = 1; i <= n; ++i, rs.MoveNext()) {
    QStringList cells;
    for (int c = 1; c <= kBoardColumnCount; ++c) cells << rs.FieldValue(c - 1);
    if (i <= kSlots) {
      const BoardSlotView view = BoardSlotFor(BoardRow(cells), n);
      if (!view.ok()) {
        rs.CloseRs();
        ShowCommonError(&window_, view.error);
        return;
      }
      FillSlot(i, view);
    }
    for (int c = 1; c <= kBoardColumnCount; ++c) SetGridCell(w.board.SS, i, c, cells[c - 1]);
  }
  rs.CloseRs();
}

void BoardController::FillSlot(int i, const BoardSlotView& view) {
  TerminalWidgets& w = window_.Widgets();
  w.board.BTNEND[i]->setVisible(view.closeVisible);
  SetBackColor(w.board.BTNORD[i], static_cast<VbColor>(view.orderBackColour));
  w.board.BTNORD[i]->setText(view.orderText);
  SetFontPointSize(w.board.BTNORD[i], view.orderFontSize);
  w.board.SPORD[i]->show();

  w.board.LBLORD_WORKER[i]->setText(view.workerName);
  w.board.LBLORD_WORKER1[i]->setText(view.workerName);
  // The hidden twin measures the name on one line; a wider name needs the label's two lines.
  const int measured = QFontMetrics(w.board.LBLORD_WORKER1[i]->font()).horizontalAdvance(view.workerName);
  const int top = WorkerLabelTop(measured, w.board.LBLORD_WORKER[i]->width());
  w.board.LBLORD_WORKER[i]->move(w.board.LBLORD_WORKER[i]->x(), Px(top));

  w.board.LBLORD_TARGETS[i]->setText(view.targetText);
  SetTextColour(w.board.LBLORD_TARGETS[i], view.targetColour);
  w.board.LBLORD_MAKE[i]->setText(view.madeText);
  SetTextColour(w.board.LBLORD_MAKE[i], view.madeColour);
  w.board.LBLMI[i]->setText(view.shortfallText);
  SetTextColour(w.board.LBLMI[i], view.shortfallColour);
  SetBackColor(w.board.BTNEND[i], static_cast<VbColor>(view.closeBackColour));
}

}  // namespace kt
