#pragma once
// BTNREPRINT on the modify bar SPUP: the open roll's label printed once more through FRMPRT with
// the texts of its first label. The roll stays open and nothing is written.

#include <QObject>

namespace kt {

class TerminalHost;
struct RollEntryWidgets;
struct HistoryWidgets;

class RollReprintController : public QObject {
 public:
  RollReprintController(TerminalHost& window, const RollEntryWidgets& entry,
                        const HistoryWidgets& history);
  void ReprintClicked();

 private:
  TerminalHost& window_;
  const RollEntryWidgets& entry_;
  const HistoryWidgets& history_;
};

}  // namespace kt
