#pragma once
// The terminal window's working fields, shared by its handlers. The rest of the state lives in
// controls (captions, tags, which panel is visible), as the operators see it.

#include <QString>

namespace kt {

// The keypad's target field: only these three texts ever occur.
inline const QString kKeyTargetNone;
inline const QString kKeyTargetRollCount = QStringLiteral("SPROLL_COUNT");
inline const QString kKeyTargetPassword = QStringLiteral("TXTPW");

struct TerminalState {
  QString KeyTarget;  // kKeyTargetNone, kKeyTargetRollCount or kKeyTargetPassword
  int OrderRow = 0;   // slot 1..5 of the picked order, also its row in SS
  int HistRow = 0;    // row of the roll picked in SS1
  // Lot of that roll as the history listed it: the delete's key, whatever lot is chosen since.
  QString HistListedLot;
  // The rest of what the roll's label and row said when it was opened (pass company, worker code,
  // roll count): a correction that changes any of them offers to print the label again.
  QString HistListedPassCom, HistListedWorker, HistListedCount;
  qint32 IdleMs = 0;   // milliseconds without operator input
  int EntryOpen = 0;   // 1 while a roll is entered or edited on SP4
  QString DeptCode;    // "01".."07"
  int MachIndex = 0;   // 1..70
  int ModifyMode = 0;  // 1 while a saved roll is edited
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
