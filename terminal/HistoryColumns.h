#pragma once
// The roll history grid SS1: one row per roll of the shown shift on the picked machine, 30
// columns numbered from 1 (column c holds column c - 1 of the history query). The modify, the
// delete and the lot and worker choices read and write the open roll by these names.

#include "terminal/BoardColumns.h"

namespace kt {

inline constexpr int kHistRollNum = 1;      // A.ROLL_NUM: key of the roll
inline constexpr int kHistDayGubun = 2;     // A.DAY_GUBUN: key, 'D' or 'N'
inline constexpr int kHistDnName = 3;       // "(Day)" or "(Night)"
inline constexpr int kHistSName = 4;        // "[style] fabric - pattern"
inline constexpr int kHistOrderKg = 5;      // D.ORDER_KG
inline constexpr int kHistMakeKg = 6;       // X.WEIGHT: the lot's made weight of the shift
inline constexpr int kHistFtCode = 7;       // department of the machine
inline constexpr int kHistMachCode = 8;     // A.MACH_CODE: key, and key of the order
inline constexpr int kHistMachName = 9;     // "<machine> 호기"
inline constexpr int kHistStyleNo = 10;     // Z.STYLE_NO
inline constexpr int kHistComCode = 11;     // D.COM_CODE: key of the order
inline constexpr int kHistCustSName = 12;   // company short name
inline constexpr int kHistWsName = 13;      // fabric name
inline constexpr int kHistNameNo = 14;      // D.NAME_NO: key of the order, a number
inline constexpr int kHistGubunName = 15;   // pattern name (shown)
inline constexpr int kHistWorkerCode = 16;  // A.INS_SCODE (replaced by the worker chosen)
inline constexpr int kHistWorkerName = 17;  // worker name (shown)
inline constexpr int kHistOrdSerl = 18;     // A.ORD_SERL: key
inline constexpr int kHistIptCode = 19;     // inspection room "01".."04"
inline constexpr int kHistJobDate = 20;     // A.JOB_DATE: key
inline constexpr int kHistLotNo = 21;       // A.LOT_NO (replaced by the lot chosen)
inline constexpr int kHistRpm = 22;         // shown, one decimal
inline constexpr int kHistThisCount = 23;   // shown, one decimal
inline constexpr int kHistWeight = 24;      // booked weight, shown with two decimals
inline constexpr int kHistChimSu = 25;      // needle count
inline constexpr int kHistPoNo = 26;        // key of the order
inline constexpr int kHistWsSerl = 27;      // key of the order, a number
inline constexpr int kHistSmpNo = 28;       // key of the order
inline constexpr int kHistBodyGubun = 29;   // key of the order
inline constexpr int kHistPassCom = 30;     // A.PASS_COM (replaced by the one chosen)

inline constexpr int kHistoryColumnCount = 30;

// Decimals the list shows of its numeric columns.
inline constexpr int kListedRpmDecimals = 1;
inline constexpr int kListedCountDecimals = 1;
inline constexpr int kListedWeightDecimals = 2;

// One row of SS1 as texts: the same row of cells as the order grid's.
using HistoryRow = BoardRow;

}  // namespace kt
