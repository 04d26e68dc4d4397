#pragma once
// The worker panel SP7: the active workers of a team in pages of forty, opened from the worker
// field of the roll entry panel. A touched name goes onto the roll: its code into the order's
// row of SS for a new roll (read by the save), into the roll's row of SS1 for a saved roll
// (read by the modify).

#include <QObject>
#include <QString>

class QTableWidget;

namespace kt {

class TerminalWindow;
struct HistoryWidgets;
struct MachineButtonWidgets;
struct OrderBoardWidgets;
struct RollEntryWidgets;
struct TopBarWidgets;
struct WorkerWidgets;

class WorkerController : public QObject {
 public:
  WorkerController(TerminalWindow& window, WorkerWidgets& worker, RollEntryWidgets& entry,
                   OrderBoardWidgets& board, HistoryWidgets& history, const MachineButtonWidgets& machines,
                   TopBarWidgets& topBar);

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

  TerminalWindow& window_;
  WorkerWidgets& worker_;
  RollEntryWidgets& entry_;
  OrderBoardWidgets& board_;
  HistoryWidgets& history_;
  const MachineButtonWidgets& machines_;
  TopBarWidgets& topBar_;
};

}  // namespace kt
