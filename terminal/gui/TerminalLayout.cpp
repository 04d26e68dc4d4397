#include "terminal/gui/TerminalLayout.h"

#include <QFrame>
#include <QWidget>

#include "terminal/gui/ChoicePanelsBuilder.h"
#include "terminal/gui/HistoryPanelBuilder.h"
#include "terminal/gui/HomePanelBuilder.h"
#include "terminal/gui/KeypadBuilder.h"
#include "terminal/gui/MachineButtonsBuilder.h"
#include "terminal/gui/OrderBoardBuilder.h"
#include "terminal/gui/RollEntryBuilder.h"
#include "terminal/gui/TerminalStyle.h"
#include "terminal/gui/TopBarBuilder.h"

namespace kt {

TerminalWidgets BuildTerminalLayout(QWidget* frmfac) {
  TerminalWidgets w;
  w.FRMFAC = frmfac;
  frmfac->setFont(TerminalFont(15));
  SetBackColor(frmfac, theme::kKeypad);

  BuildBackgroundAndTopBar(frmfac, w);
  BuildMachineButtons(w);  // created before the panels, so the panels lie above them
  BuildHomePanel(w);
  BuildExitPanel(w);
  BuildOrderBoard(w);
  BuildRollEntry(w);
  BuildSavingPanel(w);
  BuildHistoryPanel(w);
  BuildWorkerPanel(w);
  BuildLotPanel(w);
  BuildKeypad(frmfac, w);

  for (QFrame* panel : w.Panels()) panel->raise();
  w.SP1->show();
  return w;
}

}  // namespace kt
