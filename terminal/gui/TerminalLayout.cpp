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

TerminalWidgets BuildTerminalLayout(QWidget* frmfac) {
  TerminalWidgets w;
  w.FRMFAC = frmfac;
  frmfac->setFont(TerminalFont(15));
  SetBackColor(frmfac, theme::kKeypad);

  BuildBackgroundAndTopBar(frmfac, w);
  BuildMachineButtons(w.topBar.Picture1,
                      w.machines);  // created before the panels, so the panels lie above them
  BuildHomePanel(w);
  BuildExitPanel(w);
  BuildOrderBoard(w.topBar.Picture1, w.board);
  BuildRollEntry(w.topBar.Picture1, w.entry);
  BuildSavingPanel(w.topBar.Picture1, w.entry);
  BuildHistoryPanel(w.topBar.Picture1, w.history);
  BuildWorkerPanel(w.topBar.Picture1, w.worker);
  BuildLotPanel(w.topBar.Picture1, w.lot);
  BuildKeypad(frmfac, w);

  for (QFrame* panel : w.Panels()) panel->raise();
  BuildOfflineWidgets(frmfac, w.offline);
  w.home.SP1->show();
  return w;
}

}  // namespace kt
