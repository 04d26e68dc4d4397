#include "stress/OperatorSteps.h"

#include <QLabel>
#include <QToolButton>

#include "gui/support/OperatorDriver.h"
#include "terminal/TerminalState.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt::test {

bool PickOrder(OperatorDriver& op, TerminalWindow& window, int dept, const QString& machineName,
               const QString& serial) {
  TerminalWidgets& w = window.Widgets();
  if (dept < 1 || dept >= static_cast<int>(w.machines.BTN_S.size())) return false;
  // The chosen department's button is hidden under its pressed face: when its machine list did
  // not come (the database away), the operator leaves it alone for a minute, and the idle
  // return offers every department again.
  if (w.machines.BTN_S[dept]->isHidden() && !VisibleMachines(w).contains(machineName))
    LeaveAlone(window);
  return op.WalkToOrder(dept, machineName, serial) && !w.entry.SP4->isHidden() &&
         w.entry.SPUP->isHidden() && !w.entry.LBLROLL_NO->text().isEmpty();
}

void LeaveAlone(TerminalWindow& window) {
  window.State().IdleMs = kIdleReturnMs;
  window.TimerTick();
}

void ScaleShows(TerminalWidgets& w, const QString& caption) { w.entry.LBLWEIGHT->setText(caption); }

}  // namespace kt::test
