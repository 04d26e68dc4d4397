#pragma once
// LBLSTABLE beside LBLWEIGHT: green while the scale says its weight has settled, amber while it is
// moving, grey with the seconds of silence when no line has come for a while. Hidden while the
// scale port is closed (LBLCONN says so) and while a stored roll is open. The state it shows is
// the one of the reading on LBLWEIGHT. It never touches LBLWEIGHT or the save.

#include <QDateTime>
#include <QEvent>
#include <QObject>
#include <optional>

#include "scale/StabilityIndicator.h"

namespace kt {

class TerminalHost;
struct RollEntryWidgets;

class ScaleIndicatorController : public QObject {
 public:
  ScaleIndicatorController(TerminalHost& window, const RollEntryWidgets& entry);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LineArrived(ReadingStability stability);
  void Refresh();

  TerminalHost& window_;
  const RollEntryWidgets& entry_;
  bool wasOpen_ = false;
  QDateTime since_;  // the last line, or the opening of the port before the first line
  std::optional<ReadingStability> last_;
};

}  // namespace kt
