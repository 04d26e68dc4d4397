#pragma once
// The shift's roll history SP6: the picked machine's rolls of one shift in SS1 with their count
// and weight total; a touched row opens that roll on SP4 for correction.

#include <QObject>
#include <QString>

namespace kt {

class TerminalHost;
struct HistoryWidgets;
struct RollEntryWidgets;
struct MachineButtonWidgets;
struct OrderBoardWidgets;
struct ShiftKey;

class HistoryController : public QObject {
 public:
  HistoryController(TerminalHost& window, const HistoryWidgets& history,
                    const RollEntryWidgets& entry, const MachineButtonWidgets& machines,
                    const OrderBoardWidgets& board);

  // Shows SP6 with the rolls of the shift, titled against the shift on screen.
  void ShowShift(const ShiftKey& shift, const ShiftKey& onScreen);
  void LoadRollHistory(const QString& jobDate, const QString& dayGubun);
  void RowClicked(int row);  // 1-based, as SS1 counts
  void BackClicked();

 private:
  // The Tag of the first machine button carrying the picked machine's grey; empty when none.
  QString PickedMachineCode() const;
  void ShowTotals(int count, double totalKg);

  TerminalHost& window_;
  const HistoryWidgets& history_;
  const RollEntryWidgets& entry_;
  const MachineButtonWidgets& machines_;
  const OrderBoardWidgets& board_;
};

}  // namespace kt
