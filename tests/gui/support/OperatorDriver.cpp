/*
 * Drives a window the way an operator's finger and keyboard would, failing the test through
 * OperatorStep with the caller's source location when a step is impossible. A touch resolves one
 * named control and checks that it is visible, enabled and on top at the touch point. It then
 * moves focus as a real click would and sends the press and release to the widget on top. Keys go
 * to the focused widget once KeyTarget has given the activation back to the window. Board, order
 * and roll steps need the TerminalWindow constructor, which alone sets terminal_; they find
 * buttons through the terminal's widget structs by text or serial.
 */
#include "gui/support/OperatorDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QStyleHints>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "gui/support/OperatorStep.h"
#include "gui/support/TerminalFixture.h"
#include "orders/gui/OrderGrid.h"
#include "terminal/HistoryColumns.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt::test {

namespace {

void Fail(const QString& message) { OperatorStep::Fail(message); }

// A press gives the focus as Qt does for a real one: to the first enabled widget from the
// pressed one outwards that takes focus by clicking.
void FocusAsATouchDoes(QWidget* pressed) {
  // The walk stops at the window's border: for a label inside a button, the button takes focus if
  // the label accepts no click focus.
  for (QWidget* w = pressed; w; w = w->parentWidget()) {
    if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
      w->setFocus(Qt::MouseFocusReason);
      return;
    }
    if (w->isWindow()) return;
  }
}

}  // namespace

OperatorDriver::OperatorDriver(TerminalWindow& window, Where where)
    : window_(window), terminal_(&window) {
  const OperatorStep step(where);
  ShowAndActivate();
  Tick(window);
}

OperatorDriver::OperatorDriver(QWidget& window, Where where) : window_(window) {
  const OperatorStep step(where);
  ShowAndActivate();
}

void OperatorDriver::ShowAndActivate() {
  window_.show();
  window_.activateWindow();
  // On failure the test is failed but construction goes on.
  if (!QTest::qWaitForWindowActive(&window_))
    Fail(QStringLiteral("the window %1 never became active").arg(window_.objectName()));
}

const TerminalWidgets* OperatorDriver::Terminal() const {
  if (!terminal_)
    Fail(QStringLiteral("this step is the terminal's, not %1's").arg(window_.objectName()));
  // After a failure this returns null, and each caller returns false or 0.
  return terminal_ ? &terminal_->Widgets() : nullptr;
}

QWidget* OperatorDriver::Control(const QString& name, Where where) const {
  const OperatorStep step(where);
  const QList<QWidget*> found = window_.findChildren<QWidget*>(name);
  // Zero matches and duplicates both fail; two widgets named BTN_OK give "2 controls named
  // BTN_OK".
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
  // childAt returns the deepest visible widget at that point, or null over empty space, which is
  // reported as "nothing".
  QWidget* top = window_.childAt(inWindow);
  if (top != control && !control->isAncestorOf(top)) {
    Fail(QStringLiteral("%1 cannot be pressed: %2 lies over it")
             .arg(name, top ? top->objectName() : QStringLiteral("nothing")));
    return nullptr;
  }
  // at is a reference: the point is handed back in the on-top widget's coordinates, for the events
  // sent to that widget.
  at = top->mapFrom(&window_, inWindow);
  return top;
}

bool OperatorDriver::Press(const QString& name, Where where) {
  const OperatorStep step(where);
  QWidget* control = Control(name);
  // The touch lands at the centre of the control's own rectangle.
  return control && PressAt(name, control->rect().center());
}

bool OperatorDriver::PressAt(const QString& name, QPoint at, Where where) {
  const OperatorStep step(where);
  QWidget* finger = TouchableAt(name, at);
  if (!finger) return false;
  // A touch on a window makes it the active one. The terminal is left out: its activation is a
  // return to the terminal with rules of its own, which its tests bring about themselves.
  if (!terminal_) KeyTarget();
  FocusAsATouchDoes(finger);
  QTest::mousePress(finger, Qt::LeftButton, {}, at);
  QTest::mouseRelease(finger, Qt::LeftButton, {}, at);
  lastTouch_.start();
  return true;
}

bool OperatorDriver::DoubleTap(const QString& name, Where where) {
  const OperatorStep step(where);
  QWidget* finger = Touchable(name);
  if (!finger) return false;
  // No focus change and no lastTouch_ update here, unlike PressAt.
  QTest::mouseDClick(finger, Qt::LeftButton, {}, finger->rect().center());
  return true;
}

bool OperatorDriver::PressAndSlideOff(const QString& name, Where where) {
  const OperatorStep step(where);
  QWidget* finger = Touchable(name);
  if (!finger) return false;
  FocusAsATouchDoes(finger);
  QTest::mousePress(finger, Qt::LeftButton, {}, finger->rect().center());
  // The release goes to the widget that took the press, wherever the finger lifts.
  const QPoint off = finger->mapFrom(&window_, Control(name)->mapTo(&window_, QPoint(-20, -20)));
  QTest::mouseRelease(finger, Qt::LeftButton, {}, off);
  return true;
}

bool OperatorDriver::PressCell(const QString& name, int row, int column, Where where) {
  const OperatorStep step(where);
  // For example, with a 400 ms interval and a last touch 150 ms ago, the step waits 270 ms, so the
  // grid never reads the tap as the second half of a double-click.
  const qint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  if (lastTouch_.isValid() && lastTouch_.elapsed() <= interval)
    QTest::qWait(int(interval - lastTouch_.elapsed()) + 20);
  return TouchCell(name, row, column);
}

// No wait here: following a touch within the double-click interval, the pair can reach the grid as
// a double-click.
bool OperatorDriver::SecondTapOnCell(const QString& name, int row, int column, Where where) {
  const OperatorStep step(where);
  return TouchCell(name, row, column);
}

bool OperatorDriver::TouchCell(const QString& name, int row, int column) {
  auto* grid = qobject_cast<QTableWidget*>(Control(name));
  if (!grid) {
    Fail(QStringLiteral("%1 is no grid").arg(name));
    return false;
  }
  // Rows and columns are counted from 1, so cell (1, 1) is model index (0, 0).
  const QRect cell = grid->visualRect(grid->model()->index(row - 1, column - 1));
  if (grid->isColumnHidden(column - 1) || grid->isRowHidden(row - 1) ||
      !grid->viewport()->rect().contains(cell)) {
    Fail(QStringLiteral("%1 (%2, %3) cannot be pressed: it is not on the screen")
             .arg(name)
             .arg(row)
             .arg(column));
    return false;
  }
  // The cell centre goes from viewport to grid coordinates, and PressAt maps it onwards from
  // there.
  return PressAt(name, grid->viewport()->mapTo(grid, cell.center()));
}

QWidget* OperatorDriver::KeyTarget() {
  // Once a dialog of the window is gone, the window manager hands the activation back, and with
  // it the focus to the control that had it.
  if (!QApplication::activeModalWidget() && !window_.isActiveWindow()) {
    window_.activateWindow();
    if (!QTest::qWaitForWindowActive(&window_))
      Fail(QStringLiteral("the window %1 never became active").arg(window_.objectName()));
  }
  return QApplication::focusWidget();
}

bool OperatorDriver::Type(const QString& text, Where where) {
  const OperatorStep step(where);
  QWidget* focus = KeyTarget();
  if (!focus) {
    Fail(QStringLiteral("nothing has the focus to type \"%1\" into").arg(text));
    return false;
  }
  for (QChar ch : text) {
    // ASCII goes through keyClick by character. Other characters are sent as Key_unknown carrying
    // only their text, so widgets reading key codes see nothing.
    if (ch.unicode() < 0x80) {
      QTest::keyClick(focus, ch.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, focus, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
  return true;
}

bool OperatorDriver::Key(int key, Qt::KeyboardModifiers modifiers, Where where) {
  const OperatorStep step(where);
  QWidget* focus = KeyTarget();
  if (!focus) {
    Fail(QStringLiteral("nothing has the focus to take the key %1").arg(key));
    return false;
  }
  QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
  return true;
}

bool OperatorDriver::TypeInto(const QString& name, const QString& text, Where where) {
  const OperatorStep step(where);
  return Press(name) && Type(text);
}

bool OperatorDriver::Choose(const QString& name, const QString& text, Where where) {
  const OperatorStep step(where);
  auto* list = qobject_cast<QComboBox*>(Control(name));
  if (!list) {
    Fail(QStringLiteral("%1 is no drop-down list").arg(name));
    return false;
  }
  // findText matches exactly and with case by default; a missing entry fails before anything is
  // pressed.
  const int entry = list->findText(text);
  if (entry < 0) {
    Fail(QStringLiteral("%1 has no entry \"%2\"").arg(name, text));
    return false;
  }
  if (!Press(name)) return false;
  QAbstractItemView* view = list->view();
  if (!view->isVisible() && !QTest::qWaitForWindowExposed(view->window())) {
    Fail(QStringLiteral("%1 did not open its list").arg(name));
    return false;
  }
  const QRect row = view->visualRect(list->model()->index(entry, list->modelColumn()));
  // The list ignores a release that comes sooner than a double-click after it opened (it would be
  // the release of the touch that opened it).
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
  // The selection is checked after the click, so a click that missed the row fails here.
  if (list->currentIndex() != entry) {
    Fail(QStringLiteral("%1 did not take \"%2\"").arg(name, text));
    return false;
  }
  return true;
}

bool OperatorDriver::WalkToBoard(int dept, const QString& machine, Where where) {
  const OperatorStep step(where);
  const TerminalWidgets* terminal = Terminal();
  if (!terminal) return false;
  const TerminalWidgets& w = *terminal;
  // A chosen department shows its pressed face instead of its button, with its machines beside:
  // the operator goes on to the machine.
  const bool chosen = w.machines.BTN_S[dept]->isHidden();
  if (!chosen && !Press(QStringLiteral("BTN_S(%1)").arg(dept))) return false;
  // Index 0 is skipped; machine buttons are numbered from 1.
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

bool OperatorDriver::PickOrder(const QString& serial, Where where) {
  const OperatorStep step(where);
  const TerminalWidgets* terminal = Terminal();
  if (!terminal) return false;
  const int slot = SlotOfSerial(*terminal, serial);
  // Slots start at 1, so 0 means no slot shows the serial.
  if (!slot) {
    Fail(QStringLiteral("no board slot shows the order with serial %1").arg(serial));
    return false;
  }
  return Press(QStringLiteral("BTNORD(%1)").arg(slot));
}

bool OperatorDriver::WalkToOrder(int dept, const QString& machine, const QString& serial,
                                 Where where) {
  const OperatorStep step(where);
  return WalkToBoard(dept, machine) && PickOrder(serial);
}

int OperatorDriver::OpenListedRoll(const QString& rollNo, Where where) {
  const OperatorStep step(where);
  const TerminalWidgets* terminal = Terminal();
  // BTNSNOW fills SS1. The row returned is counted from 1, and 0 means the roll could not be
  // opened.
  if (!terminal || !Press(QStringLiteral("BTNSNOW"))) return 0;
  const QTableWidget* ss1 = terminal->history.SS1;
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
  // Hidden slots are skipped and the first slot that matches wins.
  for (int slot = 1; slot <= kBoardSlotCount; ++slot)
    if (!w.board.SPORD[slot]->isHidden() &&
        GridRow(w.board.SS, slot).trimmed(kColOrdSerl) == serial)
      return slot;
  return 0;
}

}  // namespace kt::test
