#pragma once
// The terminal window's working fields, shared by its handlers. The roll on SP4 is its own
// record, the draft; what else the operators see (which panel is visible, the board's captions)
// lives in the controls.

#include <QString>

#include "terminal/RollDraft.h"

namespace kt {

// The field the keypad's keys go to.
enum class KeypadTarget { kNone, kRollCount, kPassword };

struct TerminalState {
  KeypadTarget KeyTarget = KeypadTarget::kNone;
  RollDraft Draft;  // the roll on SP4
  // Lot of that roll as the history listed it: the delete's key, whatever lot is chosen since.
  QString HistListedLot;
  // The rest of what the roll's label and row said when it was opened (pass company, worker code,
  // roll count): a correction that changes any of them offers to print the label again.
  QString HistListedPassCom, HistListedWorker, HistListedCount;
  qint32 IdleMs = 0;       // milliseconds without operator input
  bool EntryOpen = false;  // while a roll is entered or edited on SP4: the idle time stands
  QString DeptCode;        // "01".."07"
  int MachIndex = 0;       // button 1..70 of the picked machine, 0 before the first pick
  QString LocalIp;
  // Needle count of the order picked for a new roll, for its label: "0" until an order is picked.
  QString PrtChimSu = QStringLiteral("0");
  // Key of the lot query of the order or roll on SP4.
  QString LotStyleNo, LotComCode, LotNameNo, LotPoNo, LotWsSerl, LotSmpNo, LotBodyGubun;
};

// Idle return after one minute without input, counted in timer ticks of 500 ms.
inline constexpr int kTimerIntervalMs = 500;
inline constexpr qint32 kIdleReturnMs = 60000;

}  // namespace kt
