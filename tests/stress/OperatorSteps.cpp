#include "stress/OperatorSteps.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "orders/gui/OrderGrid.h"

namespace kt::test {

bool PickOrder(TerminalWidgets& w, int dept, const QString& machineName, const QString& serial) {
  if (dept < 1 || dept >= static_cast<int>(w.machines.BTN_S.size())) return false;
  w.machines.BTN_S[dept]->click();
  int machine = 0;
  for (int k = 1; k < static_cast<int>(w.machines.BTN_HO.size()) && !machine; ++k)
    if (!w.machines.BTN_HO[k]->isHidden() && w.machines.BTN_HO[k]->text() == machineName)
      machine = k;
  if (!machine) return false;
  w.machines.BTN_HO[machine]->click();
  for (int slot = 1; slot <= 5; ++slot) {
    if (GridRow(w.board.SS, slot).trimmed(kColOrdSerl) != serial) continue;
    if (w.board.BTNORD[slot]->isHidden() || !w.board.BTNORD[slot]->isEnabled()) return false;
    w.board.BTNORD[slot]->click();
    return !w.entry.SP4->isHidden() && w.entry.SPUP->isHidden() &&
           !w.entry.LBLROLL_NO->text().isEmpty();
  }
  return false;
}

void ScaleShows(TerminalWidgets& w, const QString& caption) { w.entry.LBLWEIGHT->setText(caption); }

}  // namespace kt::test
