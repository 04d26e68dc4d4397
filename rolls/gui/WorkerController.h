#pragma once
// The worker panel SP7: the active workers of a team in pages of forty, opened from the worker
// field of the roll entry panel. A touched name goes onto the roll: its code into the order's
// row of SS for a new roll (read by the save), into the roll's row of SS1 for a saved roll
// (read by the modify).

#include <QObject>
#include <QString>

#include "widgets/SecondTapGuard.h"

class QTableWidget;

namespace kt {

class TerminalHost;
struct HistoryWidgets;
struct MachineButtonWidgets;
struct OrderBoardWidgets;
struct RollEntryWidgets;
struct TopBarWidgets;
struct WorkerWidgets;

class WorkerController : public QObject {
 public:
  WorkerController(TerminalHost& window, const WorkerWidgets& worker, const RollEntryWidgets& entry,
                   const OrderBoardWidgets& board, const HistoryWidgets& history,
                   const MachineButtonWidgets& machines, const TopBarWidgets& topBar);

  // LBLWORKER or SPWORKER touched.
  void OpenWorkerPanel();

 private:
  QString FNFind_Team();
  void TeamClicked(int index);
  void LoadWorkerList(const QString& teamCode);
  void ShowSinglePage();
  void MoveClicked(int index);
  void WorkerClicked(int column, int row);
  void ClosePanel();

  TerminalHost& window_;
  const WorkerWidgets& worker_;
  const RollEntryWidgets& entry_;
  const OrderBoardWidgets& board_;
  const HistoryWidgets& history_;
  const MachineButtonWidgets& machines_;
  const TopBarWidgets& topBar_;
  SecondTapGuard secondTap_;
};

}  // namespace kt
