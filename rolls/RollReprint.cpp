/*
 * Builds the lookup for a listed roll's stored label values and turns its one row into
 * RollLabelTexts, mixing database values with the history row. LoadReprintLabel opens the
 * statement on rs, and after a successful open it closes the record set on every path. It reports
 * which of the three ReprintFailure cases stopped it.
 */
#include "rolls/RollReprint.h"

#include "database/DbRecordset.h"

namespace kt {

namespace {

// Result columns of the statement.
enum Column { kLotNo, kPassCom, kWeight, kWsName, kChimSu, kOrderSerl };

}  // namespace

SqlStatement ReprintLabelStatement(const ListedRollKey& key) {
  SqlBuilder b;
  // The select list must stay in the order of the Column enum (LOT_NO, PASS_COM, WEIGHT, WS_NAME,
  // CHIM_SU, SERL), because FieldValue reads the row by those indexes.
  b.raw(QStringLiteral(" SELECT A.LOT_NO, A.PASS_COM, A.WEIGHT, "))
      .raw(kCrLf)
      // The fabric name exactly as the order board builds it.
      .raw(QStringLiteral(
          " CASE WHEN Z.STYLE_NO = '샘플'  THEN G.WS_NAME + '(' + I.CLASS_NAME  + ')' ELSE Y.WS_NAME END AS WS_NAME, "
          "R.CHIM_SU, R.SERL "))
      .raw(kCrLf)
      .raw(QStringLiteral(" FROM MK_DAYMAKE A "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " LEFT OUTER JOIN MK_ROLL_ORDER R ON A.MACH_CODE = R.MACH_CODE AND A.ORD_SERL = R.SERL "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " LEFT OUTER JOIN MK_JSTYLE Z ON R.PO_NO = Z.PO_NO AND R.COM_CODE = Z.COM_CODE "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " LEFT OUTER JOIN MK_WORKSHEET Y ON R.PO_NO = Y.PO_NO AND R.COM_CODE = Y.COM_CODE AND R.WS_SERL = Y.WS_SERL "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " LEFT OUTER JOIN SMP_REQ G ON R.SMP_NO = G.SMP_NO AND R.BODY_GUBUN = G.BODY_GUBUN AND R.NAME_NO = G.SERL "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " LEFT OUTER JOIN TCF011 I ON I.UPMUGU_CODE = '30' AND I.BULRU_CODE = '20' AND I.CLASS_CODE = G.BODY_GUBUN "))
      .raw(kCrLf);
  // Every join is a LEFT OUTER JOIN, so a stored roll whose order row is gone still returns its
  // row with SERL empty. The key's conditions are prefixed with A., which puts them on MK_DAYMAKE.
  WhereListedRoll(b, key, QStringLiteral("A."), OrderSerialAs::Number).raw(kCrLf);
  return b.build();
}

Result<RollLabelTexts, ReprintFailure> LoadReprintLabel(DbRecordset& rs, const HistoryRow& row) {
  using R = Result<RollLabelTexts, ReprintFailure>;
  const ListedRollKey key = ListedRollKeyOf(row, QString());
  if (!rs.OpenRs(ReprintLabelStatement(key), 1, 3))
    return R::Failure(ReprintFailure::Query, rs.LastError());
  // No row means the roll was changed or deleted after it was listed. The set is closed before the
  // failure returns.
  if (rs.Eof()) {
    rs.CloseRs();
    return R::Failure(
        ReprintFailure::Gone,
        QStringLiteral(
            "단번 %1이(가) 더 이상 저장되어 있지 않습니다. (Roll %1 is no longer stored as listed)")
            .arg(key.rollNum));
  }
  RollLabelTexts t;
  t.jobDate = row.trimmed(kHistJobDate);
  t.rollNo = key.rollNum;
  t.styleNo = row.trimmed(kHistStyleNo);
  t.custName = row.trimmed(kHistCustSName);
  t.gubunName = row.trimmed(kHistGubunName);
  t.lotNo = rs.FieldValue(kLotNo).trimmed();
  t.passCom = rs.FieldValue(kPassCom).trimmed();
  // The weight is kept raw and parsed only after CloseRs, so a Weight failure never leaves the set
  // open.
  const QString weight = rs.FieldValue(kWeight);
  // An empty SERL means the join found no order. In that case the fabric name and needle count
  // come from the history row instead.
  const bool orderStored = !rs.FieldValue(kOrderSerl).trimmed().isEmpty();
  t.wsName = orderStored ? rs.FieldValue(kWsName).trimmed() : row.trimmed(kHistWsName);
  // The needle count is not trimmed, because RollLabelRecord carries it as it is held.
  t.chimSu = orderStored ? rs.FieldValue(kChimSu) : row.cell(kHistChimSu);
  rs.CloseRs();
  // For example, a stored 20.1000003814697 becomes "20.1", the text the first label printed.
  if (!StoredNetKgText(weight, &t.netKg))
    return R::Failure(
        ReprintFailure::Weight,
        QStringLiteral(
            "단번 %1의 중량이 숫자가 아닙니다. (The weight of roll %1 is not a number: \"%2\")")
            .arg(key.rollNum, weight));
  return t;
}

}  // namespace kt
