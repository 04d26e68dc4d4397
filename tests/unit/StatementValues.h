#pragma once
// The fixture plant's values that statement builders are rendered with for their golden files
// (tests/fixtures/statements), shared by the golden test and the tests of the same operations.

#include <QString>

#include "orders/LotList.h"
#include "orders/OrderClose.h"
#include "rolls/RollCorrection.h"
#include "rolls/RollHistory.h"
#include "rolls/RollInsertStatement.h"

namespace kt::test {

// A new roll on A-03 (M103): order serial 1 of 2024/03/01, day shift, 12.35 kg on the scale,
// inspection room 2, worker E3011002; rolls 01 to 04 of that day are stored already.
inline RollInsertValues FixtureRoll(const QString& rollNo = QStringLiteral("A-03-24030105"),
                                    const QString& rollCount = QStringLiteral("1")) {
  RollInsertValues v;
  v.jobDate = QStringLiteral("2024/03/01");
  v.machCode = QStringLiteral("M103");
  v.ordSerl = QStringLiteral("1");
  v.dayGubun = QStringLiteral("D");
  v.rollNo = rollNo;
  v.lotNo = QStringLiteral("L24001-02");
  v.rpm = QStringLiteral("23.5");
  v.rollCount = rollCount;
  v.netKg = QStringLiteral("12.4");
  v.realKg = QStringLiteral("12.35");
  v.iptCode = QStringLiteral("02");
  v.workId = QStringLiteral("E3011002");
  v.passCom = QStringLiteral("동진염색");
  v.machName = QStringLiteral("A-03");
  return v;
}

// Order 1 of A-03 (P24001) and the sample order of S-01 (S24001) as lot keys.
inline LotKey OrdinaryLotKey() {
  return {QStringLiteral("ST-100"),
          QStringLiteral("0001"),
          QStringLiteral("1"),
          QStringLiteral("P24001"),
          QStringLiteral("1"),
          QString(),
          QString()};
}

inline LotKey SampleLotKey() {
  return {QStringLiteral("샘플"),   QStringLiteral("0001"), QStringLiteral("1"),
          QStringLiteral("S24001"), QStringLiteral("1"),    QStringLiteral("SMP001"),
          QStringLiteral("01")};
}

// The board's row of A-03's fourth order (P24004, serials 4 and 5 share its key).
inline BoardRow ClosingOrderRow(const QString& body = QString(),
                                const QString& wsSerl = QStringLiteral("1")) {
  BoardRow row;
  row.set(kColMachCode, QStringLiteral(" M103 "));
  row.set(kColPoNo, QStringLiteral("P24004"));
  row.set(kColComCode, QStringLiteral("0001"));
  row.set(kColWsSerl, wsSerl);
  row.set(kColNameNo2, QStringLiteral("1"));
  row.set(kColSmpNo, QString());
  row.set(kColBodyGubun, body);
  row.set(kColOrdSerl, QStringLiteral("4"));
  return row;
}

// Row 3 of the fixture's history of A-03 (roll A-03-24030103), as the history query lists it.
inline HistoryRow ListedRoll03() {
  HistoryRow row;
  row.set(kHistRollNum, QStringLiteral("A-03-24030103"));
  row.set(kHistDayGubun, QStringLiteral("D"));
  row.set(kHistMachCode, QStringLiteral("M103"));
  row.set(kHistComCode, QStringLiteral("0001"));
  row.set(kHistNameNo, QStringLiteral("2"));
  row.set(kHistWorkerCode, QStringLiteral("E3011002"));
  row.set(kHistOrdSerl, QStringLiteral("1"));
  row.set(kHistJobDate, QStringLiteral("2024/03/01"));
  row.set(kHistLotNo, QStringLiteral("L24001-03"));
  row.set(kHistPoNo, QStringLiteral("P24001"));
  row.set(kHistWsSerl, QStringLiteral("1"));
  row.set(kHistPassCom, QStringLiteral("동진염색"));
  row.set(kHistoryColumnCount, QString());
  return row;
}

// The correction of the golden files: room 3, lot L24001-05 of 성원가공, count 2, worker E3011001
// chosen on the panel (the lot and worker choices have written the grid row).
inline RollCorrection GoldenCorrection() {
  HistoryRow row = ListedRoll03();
  row.set(kHistWorkerCode, QStringLiteral(" E3011001 "));
  row.set(kHistLotNo, QStringLiteral("L24001-05"));
  RollPanelCaptions panel;
  panel.lotNo = QStringLiteral(" L24001-05 ");
  panel.passCom = QStringLiteral("성원가공");
  panel.rollCount = QStringLiteral(" 2 ");
  panel.optIpt = {false, false, true, false};
  return RollCorrectionFor(row, QStringLiteral("L24001-03"), panel);
}

// Roll 02 of A-03, as listed, for the delete.
inline ListedRollKey ListedRoll02Key() {
  return {QStringLiteral("A-03-24030102"),
          QStringLiteral("2024/03/01"),
          QStringLiteral("M103"),
          QStringLiteral("D"),
          QStringLiteral("1"),
          QStringLiteral("L24001-02")};
}

// The sample roll of S-01, as listed, for the reprint.
inline ListedRollKey SampleRollKey() {
  return {QStringLiteral("S-01-24030101"),
          QStringLiteral("2024/03/01"),
          QStringLiteral("M201"),
          QStringLiteral("D"),
          QStringLiteral("1"),
          QString()};
}

}  // namespace kt::test
