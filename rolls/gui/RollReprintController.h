#pragma once
// BTNREPRINT on the modify bar SPUP: the open roll's label printed once more through FRMPRT with
// the texts of its first label. The roll stays open and nothing is written.

#include <QObject>

namespace kt {

class TerminalHost;
struct RollEntryWidgets;
struct HistoryWidgets;

// The label of the roll in row HistRow of SS1 printed once more from its stored values; a failure
// is shown and logged. The roll's panel is left as it is.
void ReprintListedRoll(TerminalHost& window, const HistoryWidgets& history);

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
