/*
 * Holds the close rules and the close itself. The caller reads the server time with
 * ReadServerTime, passes it with the shown shift and job date to CloseNeedsSecondOrder, checks the
 * terminal with TerminalMayCloseOrders, and then runs CloseOrder, which executes
 * OrderCloseStatement inside one transaction. The limits are texts compared against the server's
 * own formatted time, so both must keep the same layout.
 */
#include "orders/OrderClose.h"

#include "database/DbRecordset.h"
#include "database/Transaction.h"
#include "terminal/ShiftRule.h"

namespace kt {

namespace {

const QString kDayCloseFrom = QStringLiteral("18:30");
// The leading space joins date and time, so the limit takes the server time's layout, "YYYY-MM-DD
// 07:30".
const QString kNightCloseFrom = QStringLiteral(" 07:30");

}  // namespace

SqlStatement ServerTimeStatement() {
  return SqlBuilder().raw(QStringLiteral("SELECT CONVERT(VARCHAR(20), GETDATE(), 120) ")).build();
}

Result<QString> ReadServerTime(DbRecordset& rs) {
  if (!rs.OpenRs(ServerTimeStatement(), 1, 3)) return Result<QString>::Failure(rs.LastError());
  if (rs.Eof()) {
    // The record set is closed on the empty path too, before the failure is returned.
    rs.CloseRs();
    return Result<QString>::Failure(
        QStringLiteral("서버 시간을 읽지 못했습니다. (no server time returned)"));
  }
  rs.MoveFirst();
  const QString now = rs.FieldValue(0);
  rs.CloseRs();
  return now;
}

QString NightCloseLimit(const QString& jobDateCaption) {
  const QDate jobDate = ParseQueryDate(jobDateCaption);
  if (!jobDate.isValid()) return {};
  // Example: "2024/03/05" gives "2024-03-06 07:30". That is sixteen characters, the length
  // CloseNeedsSecondOrder cuts the server time to.
  return jobDate.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + kNightCloseFrom;
}

bool CloseNeedsSecondOrder(const QString& serverNow, const QString& shiftCaption,
                           const QString& jobDateCaption) {
  // mid(11, 5) takes HH:MM from "YYYY-MM-DD HH:MM:SS": "2024-03-05 17:59:10" gives "17:59", which
  // sorts before "18:30", so the result is true.
  if (shiftCaption.trimmed() == kDayShift) return serverNow.mid(11, 5) < kDayCloseFrom;
  const QString limit = NightCloseLimit(jobDateCaption);
  return limit.isEmpty() || serverNow.left(16) < limit;
}

bool TerminalMayCloseOrders(const QString& localIp, const QString& closeIpMin) {
  return localIp.right(3) < closeIpMin;
}

SqlStatement OrderCloseStatement(const BoardRow& row) {
  const QString crlf = QStringLiteral("\r\n");
  return SqlBuilder()
      .raw(QStringLiteral(" UPDATE MK_ROLL_ORDER SET ") + crlf)
      .raw(QStringLiteral(" HIDE_YN = 'Y' ") + crlf)
      .raw(QStringLiteral(" WHERE ") + crlf)
      .raw(QStringLiteral(" MACH_CODE = '"))
      .quoted(row.trimmed(kColMachCode))
      .raw(QStringLiteral("' ") + crlf)
      .raw(QStringLiteral(" AND PO_NO = '"))
      .quoted(row.trimmed(kColPoNo))
      .raw(QStringLiteral("' ") + crlf)
      .raw(QStringLiteral(" AND COM_CODE = '"))
      .quoted(row.trimmed(kColComCode))
      .raw(QStringLiteral("' ") + crlf)
      .raw(QStringLiteral(" AND WS_SERL = "))
      .number(row.trimmed(kColWsSerl))
      .raw(QStringLiteral(" ") + crlf)
      .raw(QStringLiteral(" AND NAME_NO = "))
      .number(row.trimmed(kColNameNo2))
      .raw(QStringLiteral(" ") + crlf)
      .raw(QStringLiteral(" AND SMP_NO = '"))
      .quoted(row.trimmed(kColSmpNo))
      .raw(QStringLiteral("' ") + crlf)
      .raw(QStringLiteral(" AND BODY_GUBUN = '"))
      .quoted(row.trimmed(kColBodyGubun))
      .raw(QStringLiteral("' ") + crlf)
      .build();
}

Status CloseOrder(DbRecordset& rs, const BoardRow& row) {
  return InTransaction(rs, [&]() -> Status {
    if (!rs.ExecuteSql(OrderCloseStatement(row))) return Status::Failure(rs.LastError());
    // Checked inside the transaction, so an update that matches nothing ends it as a failure
    // rather than as a success.
    if (rs.RowsAffected() == 0)
      return Status::Failure(
          QStringLiteral("종료할 작업지시를 찾지 못했습니다. (no order row matched)"));
    return Status::Ok();
  });
}

}  // namespace kt
