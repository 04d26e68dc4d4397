#pragma once
// The lot panel sspLot: the lots of the roll's order in pages of twenty, opened from the lot
// field of the roll entry panel; a touched lot goes onto the roll and back into its source row
// (the order's row of SS for a new roll, the roll's row of SS1 for a saved one).

#include <QObject>

#include "orders/LotList.h"
#include "widgets/SecondTapGuard.h"

class QTableWidget;

namespace kt {

class TerminalHost;
struct HistoryWidgets;
struct LotWidgets;
struct OrderBoardWidgets;
struct RollEntryWidgets;
struct TopBarWidgets;

class LotController : public QObject {
 public:
  LotController(TerminalHost& window, const LotWidgets& lot, const RollEntryWidgets& entry,
                const OrderBoardWidgets& board, const HistoryWidgets& history,
                const TopBarWidgets& topBar);

  // LBLLOT_NO or SPLOT_NO touched.
  void OpenLotPanel();

 private:
  void LoadLotList();
  void ShowLotPage(int first);
  void MoveClicked(int index);
  void LotClicked(int column, int row);
  void ClosePanel();

  LotSource Source() const;
  QTableWidget* SourceGrid() const;
  int SourceRow() const;

  TerminalHost& window_;
  const LotWidgets& lot_;
  const RollEntryWidgets& entry_;
  const OrderBoardWidgets& board_;
  const HistoryWidgets& history_;
  const TopBarWidgets& topBar_;
  SecondTapGuard secondTap_;
};

}  // namespace kt
