#include "orders/RollNumber.h"

#include "database/DbRecordset.h"

namespace kt {

SqlBuilder RollsOfMachineDay(const QString& selectPiece, const QString& machCode,
                             const QString& jobDate, const QString& fromPiece) {
  const QString crlf = QStringLiteral("\r\n");
  SqlBuilder sql;
  sql.raw(selectPiece + crlf)
      .raw(fromPiece + crlf)
      .raw(QStringLiteral(" WHERE MACH_CODE = '"))
      .quoted(machCode.trimmed())
      .raw(QStringLiteral("' ") + crlf)
      .raw(QStringLiteral(" AND JOB_DATE = '"))
      .quoted(jobDate.trimmed())
      .raw(QStringLiteral("' ") + crlf);
  return sql;
}

SqlStatement NextRollNoStatement(const QString& machCode, const QString& jobDate) {
  return RollsOfMachineDay(QStringLiteral(" SELECT MAX(ROLL_NUM) "), machCode, jobDate).build();
}

QString RollNoPrefix(const QString& machName, const QString& jobDateCaption) {
  return machName.trimmed() + QStringLiteral("-") + jobDateCaption.mid(2, 2) + jobDateCaption.mid(5, 2) +
         jobDateCaption.mid(8, 2);
}

NextRollNo NextRollNoAfter(const QString& prefix, const QString& storedMax) {
  NextRollNo out;
  if (storedMax.isEmpty()) {
    out.rollNo = prefix + QStringLiteral("01");
    return out;
  }
  const QString tail = storedMax.right(2);
  bool digits = tail.size() == 2;
  for (QChar c : tail) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  if (!digits) {
    out.status = NextRollNo::Status::BadValue;
    out.error = QStringLiteral("Roll number does not end in a sequence: \"%1\"").arg(storedMax);
    return out;
  }
  const int next = tail.toInt() + 1;
  if (next > kMaxRollsPerDay) {
    // Two digits would wrap to "00" and repeat the day's first numbers.
    out.status = NextRollNo::Status::Full;
    out.error = kRollNumbersFullText;
    return out;
  }
  out.rollNo = prefix + QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
  return out;
}

NextRollNo SetNextRollNo(DbRecordset& rs, const BoardRow& row, const QString& jobDateCaption) {
  const QString prefix = RollNoPrefix(row.trimmed(kColMachName), jobDateCaption);
  if (!rs.OpenRs(NextRollNoStatement(row.trimmed(kColMachCode), row.trimmed(kColOrderDate)), 1, 3))
    return NextRollNoAfter(prefix, QString());
  QString max;
  if (!rs.Eof()) max = rs.FieldValue(0);
  rs.CloseRs();
  return NextRollNoAfter(prefix, max);
}

}  // namespace kt
