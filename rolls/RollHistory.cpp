/*
 * Builds the query that lists one machine's rolls for a job date and shift. It reads the rows into
 * string cells while summing the weight column, and formats the totals and numeric cells for
 * display. One helper groups thousands with commas for both the roll count and the weight total.
 */
#include "rolls/RollHistory.h"

#include "base/NumberFormat.h"
#include "database/DbRecordset.h"
#include "terminal/HistoryColumns.h"

namespace kt {

namespace {

// Thousands separated by commas in the whole part of a plain number text ("-1234.50").
QString Grouped(const QString& plain) {
  // The sign offset keeps a comma from landing right after a minus.
  const int sign = plain.startsWith(QLatin1Char('-')) ? 1 : 0;
  int point = plain.indexOf(QLatin1Char('.'));
  if (point < 0) point = plain.size();
  QString out = plain;
  // Commas go in from the point leftwards, so earlier positions stay valid. For "-1234.50", point
  // is 5, i = 2 gives "-1,234.50" and i = -1 stops; "123" gets no comma because i = 0 is not above
  // 0.
  for (int i = point - 3; i > sign; i -= 3) out.insert(i, QLatin1Char(','));
  return out;
}

}  // namespace

SqlStatement RollHistoryStatement(const QString& deptCode, const QString& machCode,
                                  const QString& jobDate, const QString& dayGubun) {
  // The select list yields 30 columns in a fixed order, and the 1-based history column numbers
  // count along it (ROLL_NUM 1, MACH_CODE 8, PASS_COM 30). Moving or adding a column shifts every
  // later one.
  SqlBuilder b;
  // The first line ends in a line feed alone, as the plant's server has always received it.
  b.raw(QStringLiteral(" SET NOCOUNT ON \n"))
      .raw(QStringLiteral(
          " SELECT "
          " A.ROLL_NUM, "
          " A.DAY_GUBUN, "
          " CASE WHEN A.DAY_GUBUN = 'N' THEN '(Night)' ELSE '(Day)' END AS DNNAME, "
          " '[' + Z.STYLE_NO + '] ' + CASE WHEN Z.STYLE_NO = '샘플'  THEN G.WS_NAME ELSE Y.WS_NAME END + ' - ' +  ISNULL(C.GUBUN_NAME, '') AS SNAME, "
          " D.ORDER_KG, "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " X.WEIGHT, "
          " E.FT_CODE, A.MACH_CODE, "
          " E.MACH_NAME + ' 호기' AS MACH_NAME, "
          " Z.STYLE_NO, D.COM_CODE, F.SNAME, CASE WHEN Z.STYLE_NO = '샘플'  THEN G.WS_NAME ELSE Y.WS_NAME END AS WS_NAME, D.NAME_NO, C.GUBUN_NAME, "
          " A.INS_SCODE, B.EMP_KNAME , A.ORD_SERL, A.IPT_CODE, A.JOB_DATE, A.LOT_NO, "
          " A.RPM, A.THIS_COUNT, A.Weight, D.CHIM_SU, D.PO_NO, D.WS_SERL, D.SMP_NO, D.BODY_GUBUN, A.PASS_COM "))
      .raw(QStringLiteral(
          " From MK_DAYMAKE A "
          " LEFT OUTER JOIN MK_DAY_ORDER  D ON A.MACH_CODE = D.MACH_CODE "
          " AND A.DAY_GUBUN = D.DAY_GUBUN  AND A.ORD_SERL = D.ORD_SERL AND A.JOB_DATE = D.ORDER_DATE "))
      // Inner joins: a roll without its order's style or its shift's made-weight row is not listed.
      .raw(QStringLiteral(
          " INNER JOIN MK_JSTYLE Z ON D.PO_NO = Z.PO_NO AND D.COM_CODE = Z.COM_CODE "
          " LEFT OUTER JOIN MK_WORKSHEET Y ON D.PO_NO = Y.PO_NO AND D.COM_CODE = Y.COM_CODE AND D.WS_SERL = Y.WS_SERL "
          " INNER JOIN MK_DAYMAKE_MAIN X ON A.JOB_DATE = X.JOB_DATE AND A.MACH_CODE = X.MACH_CODE "
          "   AND A.ORD_SERL = X.ORD_SERL AND A.DAY_GUBUN = X.DAY_GUBUN AND A.LOT_NO = X.LOT_NO"))
      .raw(QStringLiteral(
          " LEFT OUTER JOIN SMP_REQ G ON D.SMP_NO = G.SMP_NO AND D.BODY_GUBUN = G.BODY_GUBUN AND D.WS_SERL = G.SERL"))
      .raw(kCrLf)
      .raw(QStringLiteral(
          " LEFT OUTER JOIN SMP_MAIN H ON G.SMP_NO = H.SMP_NO"
          " LEFT OUTER JOIN TCFUSER B ON A.INS_SCODE = B.EMP_CODE "
          " LEFT OUTER JOIN MK_WS_PATTERN C ON D.PO_NO = C.PO_NO "
          " AND D.COM_CODE = C.COM_CODE AND D.WS_SERL = C.WS_SERL AND D.NAME_NO = C.NAME_NO "
          " LEFT OUTER JOIN MK_MACHINE E ON A.MACH_CODE = E.MACH_CODE "
          " LEFT OUTER JOIN TSL15 F ON D.COM_CODE = F.CODE "))
      .raw(QStringLiteral(" WHERE A.JOB_DATE = '"))
      .quoted(jobDate.trimmed())
      .raw(QStringLiteral("' AND A.DAY_GUBUN = '"))
      .quoted(dayGubun)
      .raw(QStringLiteral("' "))
      .raw(QStringLiteral(" AND E.FT_CODE = '"))
      .quoted(deptCode)
      .raw(QStringLiteral("' "))
      .raw(QStringLiteral(" AND A.MACH_CODE = '"))
      .quoted(machCode.trimmed())
      .raw(QStringLiteral("' "));
  // Only the job date and the machine code are trimmed; the shift and department codes go in as
  // passed.
  return b.build();
}

Result<RollHistory, HistoryLoadFailure> LoadRollHistory(DbRecordset& rs, const QString& deptCode,
                                                        const QString& machCode,
                                                        const QString& jobDate,
                                                        const QString& dayGubun) {
  using R = Result<RollHistory, HistoryLoadFailure>;
  RollHistory history;
  // A refused query returns the recordset's last error and no rows.
  if (!rs.OpenRs(RollHistoryStatement(deptCode, machCode, jobDate, dayGubun), 1, 3))
    return R::Failure(HistoryLoadFailure::Query, rs.LastError());
  history.rows.reserve(rs.RecordCount());
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    QStringList cells;
    cells.reserve(kHistoryColumnCount);
    // Cells are read by 0-based field index while the kHist constants count from 1, hence the "-
    // 1" below.
    for (int c = 0; c < kHistoryColumnCount; ++c) cells << rs.FieldValue(c);
    double kg = 0;
    // One weight that is no number fails the whole load. The recordset is closed, no rows or total
    // are returned, and the message names the roll and the raw cell.
    if (!ParseNumber(cells[kHistWeight - 1], &kg)) {
      rs.CloseRs();
      return R::Failure(
          HistoryLoadFailure::Weight,
          QStringLiteral("단번 %1의 중량이 숫자가 아닙니다. (The weight of roll %1 is "
                         "not a number: \"%2\")")
              .arg(cells[kHistRollNum - 1].trimmed(), cells[kHistWeight - 1]));
    }
    history.totalKg += kg;
    history.rows.push_back(std::move(cells));
  }
  rs.CloseRs();
  return history;
}

// For example, 1234 gives "1,234".
QString RollCountText(int count) { return Grouped(QString::number(count)); }

QString WeightTotalText(double totalKg) {
  // For example, 12345.6 gives "12,345.60  (Kg)", with FormatFixed2 supplying the two decimals.
  return Grouped(FormatFixed2(totalKg)) + QStringLiteral("  (Kg)");
}

QString ListedNumberText(const QString& cell, int decimals) {
  bool ok = false;
  const double number = cell.trimmed().toDouble(&ok);
  // The number is parsed from the trimmed cell, but a cell that is no number comes back untrimmed.
  // With 2 decimals, " 27" gives "27.00" and "abc" stays "abc".
  return ok ? QString::number(number, 'f', decimals) : cell;
}

}  // namespace kt
