#pragma once
// What the operations log says about a roll, taken from the values each roll operation already
// holds, so that a save, a correction or a delete logs in one line.

#include <QString>

#include "base/OperationsLog.h"
#include "terminal/BoardColumns.h"
#include "terminal/HistoryColumns.h"

namespace kt {

struct RollInsertValues;
struct RollCorrection;
struct RollLabelTexts;
struct OwedLabel;

// A new roll as written.
RollLogFields RollLogOf(const RollInsertValues& row);
// A new roll refused before anything was built: the picked order's row of SS and the captions.
RollLogFields RollLogOfEntry(const BoardRow& order, const QString& rollNo, const QString& lotNo,
                             const QString& weightCaption);
// A saved roll as the history listed it (booked weight from the list), with the lot it was
// listed with.
RollLogFields RollLogOfListed(const HistoryRow& row, const QString& listedLot);
// A label printed again: the listed roll with the stored lot and weight its label carries.
RollLogFields RollLogOfReprint(const HistoryRow& row, const RollLabelTexts& texts);
// A correction: the roll with its new lot and worker.
RollLogFields RollLogOf(const RollCorrection& c, const HistoryRow& row);
// A roll noted as owing its label, with the lot and weight the label carries.
RollLogFields RollLogOf(const OwedLabel& roll);

}  // namespace kt
