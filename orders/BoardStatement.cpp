/*
 * Builds the SQL text that lists a machine's roll orders for the board and pads it with blanks to
 * the buffer length. Roll orders are joined to the day order for the job date and the shift's day
 * division, so an order with no day order still appears with that part null and weights turned
 * into 0 by ISNULL. Made weight is summed per job date, machine, order serial and day division.
 * Orders whose style number is '샘플' take their name and target weight from the sample tables,
 * others from the worksheet and day order. Orders whose HIDE_YN is 'Y' are left out, and the rest
 * are sorted by INS_DATE.
 */
#include "orders/BoardStatement.h"

#include "terminal/ShiftRule.h"

namespace kt {

SqlStatement BoardStatement(const QString& deptCode, const QString& machCode,
                            const QString& jobDateCaption, const QString& shiftCaption) {
  // Only the values go through quoted(); the job date and machine code are trimmed first, the
  // department code is not, and the shift caption reaches the text only as DayGubunOf's answer.
  SqlBuilder b;
  // Laid out by hand: the pieces stay as long as the plant's statement has them.
  // clang-format off
  b.raw(QStringLiteral(
      " SELECT A.NAME_NO, "
      " '[' + Z.STYLE_NO + '] ' + CASE WHEN Z.STYLE_NO = '샘플'  THEN ISNULL(H.STYLE_NO, '') + ' ' + ISNULL(G.WS_NAME, '') + '(' + I.CLASS_NAME  + ')' + ' - ' +  ISNULL(J.GUBUN_NAME, '') ELSE Y.WS_NAME + ' - ' +  ISNULL(C.GUBUN_NAME, '')  END SNAME, "
      " CASE WHEN Z.STYLE_NO = '샘플'  THEN ISNULL(G.ORDER_KG, 0) ELSE  ISNULL(B.ORDER_KG, 0) END AS ORDER_KG, "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " A.LOT_NO, "
          " isnull(X.WEIGHT, 0) as weight, "
          " E.FT_CODE, A.MACH_CODE, Z.STYLE_NO, A.COM_CODE, "
          " CASE WHEN Z.STYLE_NO = '샘플'  THEN G.WS_NAME + '(' + I.CLASS_NAME  + ')' ELSE Y.WS_NAME END AS WS_NAME, A.NAME_NO, "
          " B.DAY_GUBUN, A.SERL, B.TG_CODE, A.CHIM_SU, B.TGT_RPM, B.RPM, B.THIS_COUNT, "
          " A.UNITCOUNT, A.ROLL_KG, B.ROLL_CNT, A.WORK_TIME, A.CHG_RATE, B.ORDER_DATE, "
          " B.ORDER_ID, B.WORK_ID, B.MACH_STATUS, D.EMP_KNAME, E.MACH_NAME, F.SNAME, "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " C.GUBUN_NAME, DBO.MAKE_JAN(A.COM_CODE, A.PO_NO,  A.WS_SERL, A.NAME_NO, ISNULL(B.SMP_NO, ''), ISNULL(B.BODY_GUBUN, '')) as Title, "
          " ' [' + '생산잔량 : '  +  CONVERT(VARCHAR(10),  DBO.MAKE_JAN(A.COM_CODE, A.PO_NO,  A.WS_SERL, A.NAME_NO, ISNULL(B.SMP_NO, ''), ISNULL(B.BODY_GUBUN, ''))) + ' KG]' AS SNAME1 "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          ", A.PO_NO, A.WS_SERL, A.SMP_NO, ISNULL(A.BODY_GUBUN, '') AS BODY_GUBUN, A.PASS_COM From MK_ROLL_ORDER A "
          " LEFT OUTER JOIN MK_DAY_ORDER B ON "
          " A.MACH_CODE = B.MACH_CODE And A.PO_NO = B.PO_NO "
          " AND A.COM_CODE = B.COM_CODE AND A.WS_SERL = B.WS_SERL "
          " AND A.NAME_NO = B.NAME_NO AND A.SERL = B.ORD_SERL "
          " AND B.ORDER_DATE = '"))
      .quoted(jobDateCaption.trimmed())
      .raw(QStringLiteral("' "))
      .raw(QStringLiteral(" AND B.DAY_GUBUN = '"))
      .quoted(DayGubunOf(shiftCaption))
      .raw(QStringLiteral("' "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " INNER JOIN MK_JSTYLE Z ON A.PO_NO = Z.PO_NO AND A.COM_CODE = Z.COM_CODE "
          " LEFT OUTER JOIN MK_WORKSHEET Y ON A.PO_NO = Y.PO_NO AND A.COM_CODE = Y.COM_CODE AND A.WS_SERL = Y.WS_SERL "
          " LEFT OUTER JOIN MK_WS_PATTERN C "
          " ON A.PO_NO = C.PO_NO AND A.COM_CODE = C.COM_CODE "
          " AND A.WS_SERL = C.WS_SERL AND A.NAME_NO = C.NAME_NO "
          " LEFT OUTER JOIN  ( SELECT JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, SUM(WEIGHT) AS WEIGHT "
          "         From MK_DAYMAKE_MAIN "
          "         GROUP BY JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN) X  ON B.ORDER_DATE = X.JOB_DATE AND B.MACH_CODE = X.MACH_CODE "
          "   AND B.ORD_SERL = X.ORD_SERL AND B.DAY_GUBUN = X.DAY_GUBUN"
          " LEFT OUTER JOIN TCFUSER D ON B.WORK_ID = D.EMP_CODE "
          " LEFT OUTER JOIN MK_MACHINE E ON A.MACH_CODE = E.MACH_CODE "
          " LEFT OUTER JOIN TSL15 F ON A.COM_CODE = F.CODE "
          " LEFT OUTER JOIN SMP_REQ G ON A.SMP_NO = G.SMP_NO AND A.BODY_GUBUN = G.BODY_GUBUN AND A.NAME_NO = G.SERL"))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " LEFT OUTER JOIN SMP_MAIN H ON G.SMP_NO = H.SMP_NO"
          " LEFT OUTER JOIN TCF011 I ON I.UPMUGU_CODE = '30' AND I.BULRU_CODE = '20' AND I.CLASS_CODE = G.BODY_GUBUN "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " LEFT OUTER JOIN SMP_PATTERN J ON A.SMP_NO = J.SMP_NO AND A.BODY_GUBUN = J.BODY_GUBUN AND A.NAME_NO = J.SERL "))
      .raw(kCrLf)
      .raw(QStringLiteral(" WHERE E.FT_CODE = '"))
      .quoted(deptCode)
      .raw(QStringLiteral("' AND A.MACH_CODE =  '"))
      .quoted(machCode.trimmed())
      .raw(QStringLiteral("' "))
      .raw(QStringLiteral(" AND (A.HIDE_YN IS NULL OR A.HIDE_YN = 'N' OR A.HIDE_YN <> 'Y') "))
      .raw(QStringLiteral(" ORDER BY A.INS_DATE "))
      .raw(kCrLf);
  // clang-format on
  SqlStatement statement = b.build();
  // Shorter text is filled to exactly the buffer length: a 3,200-character statement goes out as
  // 10,000 characters ending in 6,800 blanks. Longer text stays as it is, since leftJustified does
  // not cut by default.
  if (statement.text.size() < kBoardStatementBuffer)
    statement.text = statement.text.leftJustified(kBoardStatementBuffer, QLatin1Char(' '));
  return statement;
}

}  // namespace kt
