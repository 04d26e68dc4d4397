/*
 * Turns the status's scale state on each tick into at most one warning per silence: warned_
 * latches the first, and Stable or Moving logs the return and clears it.
 */
#include "terminal/ScaleSilenceWatch.h"

#include "base/OperationsLog.h"
#include "terminal/TerminalStatus.h"

namespace kt {

void ScaleSilenceWatch::Check(const TerminalStatus& status, const QDateTime& now) {
  switch (status.Scale()) {
    case ScaleState::Silent: {
      const QDateTime& since = status.ScaleHeardAt();
      if (!warned_ && since.isValid() && since.secsTo(now) >= warnSeconds_) {
        warned_ = true;
        silentSince_ = since;
        LogScaleSilent(port_, since.secsTo(now));
      }
      return;
    }
    case ScaleState::Stable:
    case ScaleState::Moving:
      // The silence's length runs from the last line before it to the first line after.
      if (warned_) LogScaleTalking(port_, silentSince_.secsTo(status.ScaleHeardAt()));
      warned_ = false;
      return;
    case ScaleState::Disconnected:
      // The port's loss has its own line; a silence before it is over.
      warned_ = false;
      return;
  }
}

}  // namespace kt
