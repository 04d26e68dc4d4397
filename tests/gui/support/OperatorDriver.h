#pragma once
// Drives a window of the program (the terminal, the inquiry, the print preview) as an operator
// does: a control is found by its objectName and touched with the mouse at its centre, the events
// going to whatever lies on top there; keys go to the control that has the focus. What the
// operator could not touch cannot be pressed: a control that is hidden (itself or an ancestor),
// disabled, or covered there by another control fails the test and gets no event. A failure is
// reported at the line of the test that asked for the step. Also the readings of the terminal's
// screen that window tests share.

#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <source_location>

#include "terminal/gui/TerminalWidgets.h"

class QWidget;

namespace kt {
class TerminalWindow;
}

namespace kt::test {

class OperatorDriver {
 public:
  using Where = std::source_location;

  // Shows the window, waits until it is active and runs the idle return its first display arms,
  // so the terminal stands on its home panel with a fresh shift.
  explicit OperatorDriver(TerminalWindow& window, Where where = Where::current());
  // Any other window of the program: shown and waited for until it is active.
  explicit OperatorDriver(QWidget& window, Where where = Where::current());

  QWidget& Window() const { return window_; }

  // The one control named `name` ("BTNSAVE", "BTN_HO(3)"); fails the test when there is none
  // or more than one.
  QWidget* Control(const QString& name, Where where = Where::current()) const;

  // Press and release inside the control, focus given as a touch gives it. False (and the test
  // failed) when the control cannot be touched.
  bool Press(const QString& name, Where where = Where::current());
  // The same at `at` (the control's own coordinates): a free corner of a panel beside the label
  // lying on it.
  bool PressAt(const QString& name, QPoint at, Where where = Where::current());
  // Cell (row, column) of the grid named `name`, both counted from 1 as GridCell does; refused
  // when the grid is not on screen, the column is hidden or the cell lies outside the grid's view.
  // A deliberate touch: it comes no sooner than the platform's double-click interval after the
  // touch before it, as an operator's next touch does.
  bool PressCell(const QString& name, int row, int column, Where where = Where::current());
  // The same at once: the second tap of a double tap whose first tap was the last touch.
  bool SecondTapOnCell(const QString& name, int row, int column, Where where = Where::current());
  // Two quick taps.
  bool DoubleTap(const QString& name, Where where = Where::current());
  // Pressed, then the finger slides off the control before it lifts.
  bool PressAndSlideOff(const QString& name, Where where = Where::current());

  // Keys typed to the control that has the focus; Hangul arrives as the text of a key event, as
  // an input method commits it. False (and the test failed) when no control has the focus.
  bool Type(const QString& text, Where where = Where::current());
  bool Key(int key, Qt::KeyboardModifiers modifiers = {}, Where where = Where::current());
  // A touch on the box named `name`, then `text` typed into it.
  bool TypeInto(const QString& name, const QString& text, Where where = Where::current());
  // A touch on the drop-down list named `name`, then a touch on its entry `text`.
  bool Choose(const QString& name, const QString& text, Where where = Where::current());

  // Terminal only. Department button `dept` (1..7) unless that department is the chosen one
  // already, then the machine button captioned `machine`.
  bool WalkToBoard(int dept, const QString& machine, Where where = Where::current());
  // The board's slot showing the order with serial `serial` (SS column ORD_SERL).
  bool PickOrder(const QString& serial, Where where = Where::current());
  // Department → machine → order: the road of every roll.
  bool WalkToOrder(int dept, const QString& machine, const QString& serial,
                   Where where = Where::current());
  // BTNSNOW on the open board, then a touch on the row of SS1 that lists `rollNo`: that row
  // (from 1), 0 (and the test failed) when the roll is not listed.
  int OpenListedRoll(const QString& rollNo, Where where = Where::current());

 private:
  // The widget a finger on the control lands on; null (and the test failed) when it cannot.
  QWidget* Touchable(const QString& name) const;
  // The widget a finger at `at` of the control lands on, with `at` in that widget's coordinates.
  QWidget* TouchableAt(const QString& name, QPoint& at) const;
  bool TouchCell(const QString& name, int row, int column);
  // The terminal's widgets; null (and the test failed) when the driver is on another window.
  const TerminalWidgets* Terminal() const;
  void ShowAndActivate();
  // The control keys go to: the focus of the window, made active again once no dialog of the
  // program is up (as the window manager does when a dialog closes).
  QWidget* KeyTarget();
  QWidget& window_;
  TerminalWindow* terminal_ = nullptr;
  QElapsedTimer lastTouch_;
};

// Object names of the stacked panels that are not hidden, in the order SP1..SP7, sspLot.
QStringList VisiblePanels(const TerminalWidgets& w);
// Captions of the machine buttons that are not hidden, in button order.
QStringList VisibleMachines(const TerminalWidgets& w);
// The board slot (1..5) that shows the order with serial `serial`; 0 when none does.
int SlotOfSerial(const TerminalWidgets& w, const QString& serial);

}  // namespace kt::test
