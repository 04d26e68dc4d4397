#pragma once
// Every named control of the terminal window FRMFAC, grouped by the panel that holds it. Each
// panel's group is declared beside its builder and controller, in the folder of the subsystem
// that handles it; a controller is handed its own panel's group. Each pointer's widget carries
// exactly the member's name as objectName; array members are named "NAME(index)" and stored at
// their own index (index 0 stays nullptr where an array starts at 1). The widgets belong to the
// window.

#include <array>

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

class QWidget;

namespace kt {

struct TerminalWidgets {
  QWidget* FRMFAC = nullptr;
  TopBarWidgets topBar;
  MachineButtonWidgets machines;
  HomeWidgets home;         // SP1
  ExitWidgets exit;         // SP2
  OrderBoardWidgets board;  // SP3
  RollEntryWidgets entry;   // SP4, SP5
  HistoryWidgets history;   // SP6
  WorkerWidgets worker;     // SP7
  LotWidgets lot;           // sspLot
  KeypadWidgets keypad;
  OfflineWidgets offline;  // the outage band and the labels to replace, above every panel

  // The eight stacked panels in the order SP1..SP7, sspLot.
  std::array<QFrame*, 8> Panels() const {
    return {home.SP1,  exit.SP2,    board.SP3,  entry.SP4,
            entry.SP5, history.SP6, worker.SP7, lot.sspLot};
  }
};

}  // namespace kt
