#pragma once
// Drives the terminal window as an operator does: a control is found by its objectName and
// touched with the mouse at its centre, the events going to whatever lies on top there. What the
// operator could not touch cannot be pressed: a control that is hidden (itself or an ancestor),
// disabled, or covered there by another control fails the test and gets no event. Also the readings
// of the screen that window tests share.

#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "terminal/gui/TerminalWidgets.h"

class QWidget;

namespace kt {
class TerminalWindow;
}

namespace kt::test {

class OperatorDriver {
 public:
  // Shows the window, waits until it is active and runs the idle return its first display arms,
  // so the terminal stands on its home panel with a fresh shift.
  explicit OperatorDriver(TerminalWindow& window);

  // The one control named `name` ("BTNSAVE", "BTN_HO(3)"); fails the test when there is none
  // or more than one.
  QWidget* Control(const QString& name) const;

  // Press and release inside the control, focus given as a touch gives it. False (and the test
  // failed) when the control cannot be touched.
  bool Press(const QString& name);
  // The same at `at` (the control's own coordinates): a free corner of a panel beside the label
  // lying on it.
  bool PressAt(const QString& name, QPoint at);
  // Cell (row, column) of the grid named `name`, both counted from 1 as GridCell does; refused
  // when the grid is not on screen, the column is hidden or the cell lies outside the grid's view.
  // A deliberate touch: it comes no sooner than the platform's double-click interval after the
  // touch before it, as an operator's next touch does.
  bool PressCell(const QString& name, int row, int column);
  // The same at once: the second tap of a double tap whose first tap was the last touch.
  bool SecondTapOnCell(const QString& name, int row, int column);
  // Two quick taps.
  bool DoubleTap(const QString& name);
  // Pressed, then the finger slides off the control before it lifts.
  bool PressAndSlideOff(const QString& name);

  // Department button `dept` (1..7) unless that department is the chosen one already, then the
  // machine button captioned `machine`.
  bool WalkToBoard(int dept, const QString& machine);
  // The board's slot showing the order with serial `serial` (SS column ORD_SERL).
  bool PickOrder(const QString& serial);
  // Department → machine → order: the road of every roll.
  bool WalkToOrder(int dept, const QString& machine, const QString& serial);
  // BTNSNOW on the open board, then a touch on the row of SS1 that lists `rollNo`: that row
  // (from 1), 0 (and the test failed) when the roll is not listed.
  int OpenListedRoll(const QString& rollNo);

 private:
  // The widget a finger on the control lands on; null (and the test failed) when it cannot.
  QWidget* Touchable(const QString& name) const;
  // The widget a finger at `at` of the control lands on, with `at` in that widget's coordinates.
  QWidget* TouchableAt(const QString& name, QPoint& at) const;
  bool TouchCell(const QString& name, int row, int column);
  TerminalWindow& window_;
  QElapsedTimer lastTouch_;
};

// Object names of the stacked panels that are not hidden, in the order SP1..SP7, sspLot.
QStringList VisiblePanels(const TerminalWidgets& w);
// Captions of the machine buttons that are not hidden, in button order.
QStringList VisibleMachines(const TerminalWidgets& w);
// The board slot (1..5) that shows the order with serial `serial`; 0 when none does.
int SlotOfSerial(const TerminalWidgets& w, const QString& serial);

}  // namespace kt::test
