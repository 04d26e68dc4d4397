#include "gui/support/OperatorDriver.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QStyleHints>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "gui/support/TerminalFixture.h"
#include "orders/gui/OrderGrid.h"
#include "terminal/HistoryColumns.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt::test {

namespace {

void Fail(const QString& message) { QTest::qFail(qPrintable(message), __FILE__, __LINE__); }

// A press gives the focus as Qt does for a real one: to the first enabled widget from the
// pressed one outwards that takes focus by clicking.
void FocusAsATouchDoes(QWidget* pressed) {
  for (QWidget* w = pressed; w; w = w->parentWidget()) {
    if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
      w->setFocus(Qt::MouseFocusReason);
      return;
    }
    if (w->isWindow()) return;
  }
}

}  // namespace

OperatorDriver::OperatorDriver(TerminalWindow& window) : window_(window) {
  window_.show();
  window_.activateWindow();
  if (!QTest::qWaitForWindowActive(&window_))
    Fail(QStringLiteral("the terminal window never became active"));
  Tick(window_);
}

QWidget* OperatorDriver::Control(const QString& name) const {
  const QList<QWidget*> found = window_.findChildren<QWidget*>(name);
  if (found.size() != 1) {
    Fail(QStringLiteral("%1 controls named %2").arg(found.size()).arg(name));
    return nullptr;
  }
  return found.first();
}

QWidget* OperatorDriver::Touchable(const QString& name) const {
  QWidget* control = Control(name);
  if (!control) return nullptr;
  QPoint at = control->rect().center();
  return TouchableAt(name, at);
}

QWidget* OperatorDriver::TouchableAt(const QString& name, QPoint& at) const {
  QWidget* control = Control(name);
  if (!control) return nullptr;
  if (!control->isVisible()) {
    Fail(QStringLiteral("%1 cannot be pressed: it is not on the screen").arg(name));
    return nullptr;
  }
  if (!control->isEnabled()) {
    Fail(QStringLiteral("%1 cannot be pressed: it is disabled").arg(name));
    return nullptr;
  }
  // The finger lands on whatever lies on top there: the control itself or a widget inside it,
  // from which the touch travels out to the control.
  const QPoint inWindow = control->mapTo(&window_, at);
  QWidget* top = window_.childAt(inWindow);
  if (top != control && !control->isAncestorOf(top)) {
    Fail(QStringLiteral("%1 cannot be pressed: %2 lies over it")
             .arg(name, top ? top->objectName() : QStringLiteral("nothing")));
    return nullptr;
  }
  at = top->mapFrom(&window_, inWindow);
  return top;
}

bool OperatorDriver::Press(const QString& name) {
  QWidget* control = Control(name);
  return control && PressAt(name, control->rect().center());
}

bool OperatorDriver::PressAt(const QString& name, QPoint at) {
  QWidget* finger = TouchableAt(name, at);
  if (!finger) return false;
  FocusAsATouchDoes(finger);
  QTest::mousePress(finger, Qt::LeftButton, {}, at);
  QTest::mouseRelease(finger, Qt::LeftButton, {}, at);
  lastTouch_.start();
  return true;
}

bool OperatorDriver::DoubleTap(const QString& name) {
  QWidget* finger = Touchable(name);
  if (!finger) return false;
  QTest::mouseDClick(finger, Qt::LeftButton, {}, finger->rect().center());
  return true;
}

bool OperatorDriver::PressAndSlideOff(const QString& name) {
  QWidget* finger = Touchable(name);
  if (!finger) return false;
  FocusAsATouchDoes(finger);
  QTest::mousePress(finger, Qt::LeftButton, {}, finger->rect().center());
  // The release goes to the widget that took the press, wherever the finger lifts.
  const QPoint off = finger->mapFrom(&window_, Control(name)->mapTo(&window_, QPoint(-20, -20)));
  QTest::mouseRelease(finger, Qt::LeftButton, {}, off);
  return true;
}

bool OperatorDriver::PressCell(const QString& name, int row, int column) {
  const qint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  if (lastTouch_.isValid() && lastTouch_.elapsed() <= interval)
    QTest::qWait(int(interval - lastTouch_.elapsed()) + 20);
  return TouchCell(name, row, column);
}

bool OperatorDriver::SecondTapOnCell(const QString& name, int row, int column) {
  return TouchCell(name, row, column);
}

bool OperatorDriver::TouchCell(const QString& name, int row, int column) {
  auto* grid = qobject_cast<QTableWidget*>(Control(name));
  if (!grid) {
    Fail(QStringLiteral("%1 is no grid").arg(name));
    return false;
  }
  const QRect cell = grid->visualRect(grid->model()->index(row - 1, column - 1));
  if (grid->isColumnHidden(column - 1) || grid->isRowHidden(row - 1) ||
      !grid->viewport()->rect().contains(cell)) {
    Fail(QStringLiteral("%1 (%2, %3) cannot be pressed: it is not on the screen")
             .arg(name)
             .arg(row)
             .arg(column));
    return false;
  }
  return PressAt(name, grid->viewport()->mapTo(grid, cell.center()));
}

bool OperatorDriver::WalkToBoard(int dept, const QString& machine) {
  const TerminalWidgets& w = window_.Widgets();
  // A chosen department shows its pressed face instead of its button, with its machines beside:
  // the operator goes on to the machine.
  const bool chosen = w.machines.BTN_S[dept]->isHidden();
  if (!chosen && !Press(QStringLiteral("BTN_S(%1)").arg(dept))) return false;
  for (int k = 1; k < static_cast<int>(w.machines.BTN_HO.size()); ++k) {
    if (!w.machines.BTN_HO[k]->isHidden() && w.machines.BTN_HO[k]->text() == machine)
      return Press(QStringLiteral("BTN_HO(%1)").arg(k));
  }
  Fail(QStringLiteral("no machine button %1 in department %2 (shown: %3)")
           .arg(machine)
           .arg(dept)
           .arg(VisibleMachines(w).join(QStringLiteral(", "))));
  return false;
}

bool OperatorDriver::PickOrder(const QString& serial) {
  const int slot = SlotOfSerial(window_.Widgets(), serial);
  if (!slot) {
    Fail(QStringLiteral("no board slot shows the order with serial %1").arg(serial));
    return false;
  }
  return Press(QStringLiteral("BTNORD(%1)").arg(slot));
}

bool OperatorDriver::WalkToOrder(int dept, const QString& machine, const QString& serial) {
  return WalkToBoard(dept, machine) && PickOrder(serial);
}

int OperatorDriver::OpenListedRoll(const QString& rollNo) {
  if (!Press(QStringLiteral("BTNSNOW"))) return 0;
  const QTableWidget* ss1 = window_.Widgets().history.SS1;
  for (int r = 1; r <= ss1->rowCount(); ++r)
    if (GridCell(ss1, r, kHistRollNum) == rollNo)
      return PressCell(QStringLiteral("SS1"), r, kHistRollNum) ? r : 0;
  Fail(QStringLiteral("SS1 does not list roll %1").arg(rollNo));
  return 0;
}

QStringList VisiblePanels(const TerminalWidgets& w) {
  QStringList names;
  for (QFrame* p : w.Panels())
    if (!p->isHidden()) names << p->objectName();
  return names;
}

QStringList VisibleMachines(const TerminalWidgets& w) {
  QStringList names;
  for (int k = 1; k < static_cast<int>(w.machines.BTN_HO.size()); ++k)
    if (!w.machines.BTN_HO[k]->isHidden()) names << w.machines.BTN_HO[k]->text();
  return names;
}

int SlotOfSerial(const TerminalWidgets& w, const QString& serial) {
  for (int slot = 1; slot <= kBoardSlotCount; ++slot)
    if (!w.board.SPORD[slot]->isHidden() &&
        GridRow(w.board.SS, slot).trimmed(kColOrdSerl) == serial)
      return slot;
  return 0;
}

}  // namespace kt::test
