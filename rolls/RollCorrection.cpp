/*
 * Builds the SQL that corrects or deletes a roll listed in the shift's history, and runs it in a
 * transaction. The roll's key comes from the history row and the listed lot, and the new values
 * come from the entry panel. WhereListedRoll writes that key into both the roll update and the
 * delete. A correction runs the roll update, checks that it met a row, then updates the work order
 * that the row's order columns name.
 */
#include "rolls/RollCorrection.h"

#include "base/NumberFormat.h"
#include "database/DbRecordset.h"
#include "database/Transaction.h"
#include "rolls/RollInsertStatement.h"

namespace kt {

namespace {

// The corrected inspection room, lot and pass company: the same three lines in both updates.
SqlBuilder& CorrectedLot(SqlBuilder& b, const RollCorrection& c) {
  // Each line ends in "', " and a line break, so the caller must follow with another SET column,
  // as both updates do.
  return b.raw(QStringLiteral(" IPT_CODE = '"))
      .quoted(c.iptCode)
      .raw(QStringLiteral("', "))
      .raw(kCrLf)
      .raw(QStringLiteral(" LOT_NO = '"))
      .quoted(c.lotNo)
      .raw(QStringLiteral("', "))
      .raw(kCrLf)
      .raw(QStringLiteral(" PASS_COM = '"))
      .quoted(c.passCom)
      .raw(QStringLiteral("', "))
      .raw(kCrLf);
}

// Both %1 are replaced by the roll number, in the Korean text and in the English.
const QString kRollGone = QStringLiteral(
    "단번 %1이(가) 더 이상 저장되어 있지 않습니다. (Roll %1 is no longer stored as listed)");

}  // namespace

ListedRollKey ListedRollKeyOf(const HistoryRow& row, const QString& listedLot) {
  ListedRollKey k;
  k.rollNum = row.trimmed(kHistRollNum);
  k.jobDate = row.trimmed(kHistJobDate);
  k.machCode = row.trimmed(kHistMachCode);
  k.dayGubun = row.trimmed(kHistDayGubun);
  k.ordSerl = row.trimmed(kHistOrdSerl);
  k.lotNo = listedLot.trimmed();
  return k;
}

// The lot, pass company, count and room come from the panel, while the worker and work-order
// columns come from the listed row. The roll update sets no order column, so the roll stays on its
// order.
RollCorrection RollCorrectionFor(const HistoryRow& row, const QString& listedLot,
                                 const RollPanelCaptions& panel) {
  RollCorrection c;
  c.roll = ListedRollKeyOf(row, listedLot);
  c.iptCode = IptCodeFor(panel.optIpt);
  c.lotNo = panel.lotNo.trimmed();
  c.passCom = panel.passCom.trimmed();
  c.rollCount = panel.rollCount.trimmed();
  c.workerCode = row.trimmed(kHistWorkerCode);
  c.comCode = row.trimmed(kHistComCode);
  c.poNo = row.trimmed(kHistPoNo);
  c.nameNo = row.trimmed(kHistNameNo);
  c.wsSerl = row.trimmed(kHistWsSerl);
  c.smpNo = row.trimmed(kHistSmpNo);
  c.bodyGubun = row.trimmed(kHistBodyGubun);
  return c;
}

bool CorrectionChangesLabelledValues(const ListedRollValues& listed, const RollCorrection& c) {
  double before = 0, after = 0;
  // When both counts parse they are compared as numbers, so "3" listed and "3.0" typed count as
  // the same; otherwise the trimmed texts are compared. The room code is not compared.
  const bool sameCount = ParseNumber(listed.rollCount, &before) && ParseNumber(c.rollCount, &after)
                             ? before == after
                             : listed.rollCount.trimmed() == c.rollCount;
  return listed.lotNo.trimmed() != c.lotNo || listed.passCom.trimmed() != c.passCom ||
         listed.workerCode.trimmed() != c.workerCode || !sameCount;
}

SqlStatement RollUpdateStatement(const RollCorrection& c) {
  SqlBuilder b;
  b.raw(QStringLiteral(" UPDATE MK_DAYMAKE SET ")).raw(kCrLf);
  CorrectedLot(b, c)
      .raw(QStringLiteral(" THIS_COUNT = "))
      .number(c.rollCount)
      .raw(QStringLiteral(", "))
      .raw(kCrLf)
      .raw(QStringLiteral(" INS_SCODE = '"))
      .quoted(c.workerCode)
      .raw(QStringLiteral("' "))
      .raw(kCrLf);
  // The update matches the listed key without the lot and with the order serial quoted; the delete
  // also requires the listed lot.
  WhereListedRoll(b, c.roll, QString(), OrderSerialAs::Quoted).raw(kCrLf);
  return b.build();
}

// The work order is found by machine and the row's order columns rather than by the roll key, and
// every order row matching them is updated.
SqlStatement OrderUpdateStatement(const RollCorrection& c) {
  SqlBuilder b;
  b.raw(QStringLiteral(" UPDATE MK_ROLL_ORDER SET ")).raw(kCrLf);
  CorrectedLot(b, c)
      .raw(QStringLiteral(" WORK_ID = '"))
      .quoted(c.workerCode)
      .raw(QStringLiteral("' "))
      .raw(kCrLf)
      .raw(QStringLiteral(" WHERE MACH_CODE = '"))
      .quoted(c.roll.machCode)
      .raw(QStringLiteral("' "))
      .raw(kCrLf)
      .raw(QStringLiteral(" AND PO_NO = '"))
      .quoted(c.poNo)
      .raw(QStringLiteral("' "))
      .raw(kCrLf)
      .raw(QStringLiteral(" AND COM_CODE = '"))
      .quoted(c.comCode)
      .raw(QStringLiteral("' "))
      .raw(kCrLf)
      .raw(QStringLiteral(" AND WS_SERL = "))
      .number(c.wsSerl)
      .raw(QStringLiteral(" "))
      .raw(kCrLf)
      .raw(QStringLiteral(" AND NAME_NO = "))
      .number(c.nameNo)
      .raw(QStringLiteral(" "))
      .raw(kCrLf)
      .raw(QStringLiteral(" AND SMP_NO = '"))
      .quoted(c.smpNo)
      .raw(QStringLiteral("' "))
      .raw(kCrLf)
      .raw(QStringLiteral(" AND BODY_GUBUN = '"))
      .quoted(c.bodyGubun)
      .raw(QStringLiteral("' "))
      .raw(kCrLf);
  return b.build();
}

SqlBuilder& WhereListedRoll(SqlBuilder& b, const ListedRollKey& k, const QString& alias,
                            OrderSerialAs serial) {
  // The alias is pasted before each column name, so "A." gives " WHERE A.ROLL_NUM = '…'", and an
  // empty alias leaves the bare names.
  b.raw(QStringLiteral(" WHERE ") + alias + QStringLiteral("ROLL_NUM = '"))
      .quoted(k.rollNum)
      .raw(QStringLiteral("' AND ") + alias + QStringLiteral("JOB_DATE = '"))
      .quoted(k.jobDate)
      .raw(QStringLiteral("' AND ") + alias + QStringLiteral("MACH_CODE = '"))
      .quoted(k.machCode)
      .raw(QStringLiteral("' AND ") + alias + QStringLiteral("DAY_GUBUN = '"))
      .quoted(k.dayGubun)
      .raw(QStringLiteral("' AND ") + alias + QStringLiteral("ORD_SERL = "));
  // As a number, a serial that is no number makes the statement refused unsent; quoted, it goes
  // between apostrophes like any text.
  if (serial == OrderSerialAs::Number) return b.number(k.ordSerl);
  return b.raw(QStringLiteral("'")).quoted(k.ordSerl).raw(QStringLiteral("'"));
}

SqlStatement RollDeleteStatement(const ListedRollKey& k) {
  SqlBuilder b;
  b.raw(QStringLiteral(" DELETE FROM MK_DAYMAKE ")).raw(kCrLf);
  WhereListedRoll(b, k, QString(), OrderSerialAs::Number)
      .raw(QStringLiteral(" AND LOT_NO = '"))
      .quoted(k.lotNo)
      .raw(QStringLiteral("'"))
      .raw(kCrLf);
  return b.build();
}

Status ModifyRoll(DbRecordset& rs, const RollCorrection& c) {
  return InTransaction(rs, [&]() -> Status {
    // The lambda's Status is the call's result, and a failure inside InTransaction leaves nothing
    // changed, the roll update included.
    if (!rs.ExecuteSql(RollUpdateStatement(c))) return Status::Failure(rs.LastError());
    // A driver that cannot count (-1) is trusted; 0 means the listed roll is gone.
    if (rs.RowsAffected() == 0) return Status::Failure(kRollGone.arg(c.roll.rollNum));
    // The order update's row count is not checked, so a roll with no matching work order still
    // succeeds.
    if (!rs.ExecuteSql(OrderUpdateStatement(c))) return Status::Failure(rs.LastError());
    return Status::Ok();
  });
}

Status DeleteRoll(DbRecordset& rs, const ListedRollKey& k) {
  return InTransaction(rs, [&]() -> Status {
    if (!rs.ExecuteSql(RollDeleteStatement(k))) return Status::Failure(rs.LastError());
    // Zero rows also covers a roll whose lot changed after it was listed, because the delete
    // matches the listed lot.
    if (rs.RowsAffected() == 0) return Status::Failure(kRollGone.arg(k.rollNum));
    return Status::Ok();
  });
}

}  // namespace kt
