/*
 * Turns the entry panel, the chosen order's board row and the scale weight into one INSERT of a
 * roll into MK_DAYMAKE. RollInsertValuesFor gathers and trims the values and works out the net and
 * real kg from the weight. RollInsertStatement writes them, quoting text and passing numeric
 * columns through the builder's number check.
 */
#include "rolls/RollInsertStatement.h"

#include "rolls/BookedWeight.h"

namespace kt {

QString IptCodeFor(const std::array<bool, 4>& optIpt) {
  // The first set option among the first three gives "01" to "03", and the fourth option or none
  // gives "04". For example, {false, true, true, false} gives "02".
  for (int i = 0; i < 3; ++i)
    if (optIpt[i]) return QStringLiteral("0%1").arg(i + 1);
  return QStringLiteral("04");
}

// Every value is trimmed before it goes in. An empty insert date writes the server's GETDATE();
// any other is converted from text with style 120, which reads 'yyyy-mm-dd hh:mi:ss'.
SqlStatement RollInsertStatement(const RollInsertValues& v) {
  // Laid out by hand: each fixed piece stands beside the value that follows it.
  SqlBuilder sql;
  // clang-format off
  sql.raw(QStringLiteral("INSERT INTO MK_DAYMAKE "))
      .raw(QStringLiteral(" (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, RPM, THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, "))
      .raw(QStringLiteral(" MANAGER, PASS_COM, INS_DATE, INS_SCODE) "))
      .raw(kCrLf)
      .raw(QStringLiteral(" VALUES ( '")).quoted(v.jobDate.trimmed())
      .raw(QStringLiteral("', '")).quoted(v.machCode.trimmed())
      .raw(QStringLiteral("', ")).number(v.ordSerl.trimmed())
      .raw(QStringLiteral(", '")).quoted(v.dayGubun.trimmed())
      .raw(QStringLiteral("', '")).quoted(v.rollNo.trimmed())
      .raw(QStringLiteral("', '")).quoted(v.lotNo.trimmed())
      .raw(QStringLiteral("', ")).number(v.rpm.trimmed())
      .raw(QStringLiteral(", ")).number(v.rollCount.trimmed())
      .raw(QStringLiteral(", ")).number(v.netKg.trimmed())
      .raw(QStringLiteral(", ")).number(v.realKg.trimmed())
      .raw(QStringLiteral(", "))
      .raw(QStringLiteral(" '")).quoted(v.iptCode.trimmed()).raw(QStringLiteral("', '"))
      .quoted(v.workId.trimmed())
      .raw(QStringLiteral("', '")).quoted(v.passCom.trimmed())
      .raw(QStringLiteral("', "));
  // clang-format on
  // Style 120 says how the text reads whatever the server's language and date format.
  if (v.insDate.trimmed().isEmpty())
    sql.raw(QStringLiteral("GETDATE()"));
  else
    sql.raw(QStringLiteral("CONVERT(DATETIME, '"))
        .quoted(v.insDate.trimmed())
        .raw(QStringLiteral("', 120)"));
  // The work id goes in a second time, as INS_SCODE after MANAGER.
  return sql.raw(QStringLiteral(", '"))
      .quoted(v.workId.trimmed())
      .raw(QStringLiteral("')"))
      .buildBindable();
}

RollInsertValues RollInsertValuesFor(const BoardRow& order, const RollEntryCaptions& entry,
                                     float weight) {
  RollInsertValues v;
  v.jobDate = order.trimmed(kColOrderDate);
  v.machCode = order.trimmed(kColMachCode);
  v.ordSerl = order.trimmed(kColOrdSerl);
  v.dayGubun = order.trimmed(kColDayGubun);
  v.rollNo = entry.rollNo.trimmed();
  v.lotNo = entry.lotNo.trimmed();
  v.rpm = entry.rpm.trimmed();
  v.rollCount = entry.rollCount.trimmed();
  // The net kg depends on the order's company code as well as the weight, and the real kg on the
  // weight alone.
  v.netKg = NetKgText(weight, order.trimmed(kColComCode));
  v.realKg = RealKgText(weight);
  v.iptCode = IptCodeFor(entry.optIpt);
  v.workId = order.trimmed(kColWorkId);
  v.passCom = entry.passCom.trimmed();
  v.machName = order.trimmed(kColMachName);
  return v;
}

}  // namespace kt
