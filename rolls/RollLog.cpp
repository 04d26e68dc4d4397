/*
 * Maps the values each roll operation already holds onto RollLogFields, always passed in one
 * order: machine code, roll number, raw scale weight, booked weight, lot, worker. A value an
 * operation does not hold stays an empty QString and is not looked up. Sources that arrive
 * untrimmed, such as grid cells and captions, are trimmed here; values already built for the
 * insert or a correction are passed as they are.
 */
#include "rolls/RollLog.h"

#include "rolls/LabelsOwed.h"
#include "rolls/RollCorrection.h"
#include "rolls/RollInsertStatement.h"
#include "rolls/RollLabelRecord.h"

namespace kt {

RollLogFields RollLogOf(const RollInsertValues& row) {
  return {row.machCode, row.rollNo, row.realKg, row.netKg, row.lotNo, row.workId};
}

RollLogFields RollLogOfEntry(const BoardRow& order, const QString& rollNo, const QString& lotNo,
                             const QString& weightCaption) {
  // The roll was refused before a row was built, so only the weight caption is known. It fills the
  // raw-weight slot, and the booked weight stays empty.
  return {order.trimmed(kColMachCode),
          rollNo.trimmed(),
          weightCaption.trimmed(),
          QString(),
          lotNo.trimmed(),
          order.trimmed(kColWorkId)};
}

RollLogFields RollLogOfListed(const HistoryRow& row, const QString& listedLot) {
  return {row.trimmed(kHistMachCode), row.trimmed(kHistRollNum), QString(),
          row.trimmed(kHistWeight),   listedLot.trimmed(),       row.trimmed(kHistWorkerCode)};
}

RollLogFields RollLogOfReprint(const HistoryRow& row, const RollLabelTexts& texts) {
  return {row.trimmed(kHistMachCode), texts.rollNo.trimmed(), QString(),
          texts.netKg.trimmed(),      texts.lotNo.trimmed(),  row.trimmed(kHistWorkerCode)};
}

RollLogFields RollLogOf(const RollCorrection& c, const HistoryRow& row) {
  return {c.roll.machCode,          c.roll.rollNum, QString(),
          row.trimmed(kHistWeight), c.lotNo,        c.workerCode};
}

// An owed label carries no worker, so that slot stays empty.
RollLogFields RollLogOf(const OwedLabel& roll) {
  return {roll.machCode,       roll.rollNo,         roll.scaleKg,
          roll.label.PrtNetKg, roll.label.PrtLotNo, QString()};
}

}  // namespace kt
