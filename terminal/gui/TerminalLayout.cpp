#include "terminal/gui/TerminalLayout.h"

#include <QFrame>
#include <QWidget>

#include "offline/gui/OfflineWidgetsBuilder.h"
#include "orders/gui/LotPanelBuilder.h"
#include "orders/gui/MachineButtonsBuilder.h"
#include "orders/gui/OrderBoardBuilder.h"
#include "rolls/gui/HistoryPanelBuilder.h"
#include "rolls/gui/RollEntryBuilder.h"
#include "rolls/gui/WorkerPanelBuilder.h"
#include "terminal/gui/HomePanelBuilder.h"
#include "terminal/gui/KeypadBuilder.h"
#include "terminal/gui/TopBarBuilder.h"
#include "widgets/TerminalStyle.h"

namespace kt {

void BuildStartScreen(QWidget* frmfac, TerminalWidgets& w) {
  w.FRMFAC = frmfac;
  frmfac->setFont(TerminalFont(15));
  SetBackColor(frmfac, theme::kKeypad);
  BuildBackgroundAndTopBar(frmfac, w.topBar, w.machines);
  BuildHomePanel(w.topBar.Picture1, w.home);
  BuildKeypad(frmfac, w.keypad);
  w.home.SP1->show();
}

void BuildHiddenPanels(TerminalWidgets& w) {
  QWidget* screen = w.topBar.Picture1;
  BuildMachineButtons(screen, w.machines);  // the panels lie above them
  BuildExitPanel(screen, w.exit);
  BuildOrderBoard(screen, w.board);
  BuildRollEntry(screen, w.entry);
  BuildSavingPanel(screen, w.entry);
  BuildHistoryPanel(screen, w.history);
  BuildWorkerPanel(screen, w.worker);
  BuildLotPanel(screen, w.lot);
  // SP1 was built first; raising every panel in turn puts it back below the others and all of
  // them above the machine buttons, as when everything is built at once.
  for (QFrame* panel : w.Panels()) panel->raise();
}

TerminalWidgets BuildTerminalLayout(QWidget* frmfac) {
  TerminalWidgets w;
  BuildStartScreen(frmfac, w);
  BuildHiddenPanels(w);
  BuildOfflineWidgets(frmfac, w.offline);
  return w;
}

}  // namespace kt
