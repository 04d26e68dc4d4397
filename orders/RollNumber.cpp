/*
 * Numbers rolls per machine and job date. SetNextRollNo reads the day's highest stored number
 * through NextRollNoStatement. NextRollNoAfter then adds one to its last two digits, under the
 * prefix that RollNoPrefix builds. RollNoBelongsTo checks a shown number against that same prefix.
 */
#include "orders/RollNumber.h"

#include "database/DbRecordset.h"

namespace kt {

SqlBuilder RollsOfMachineDay(const QString& selectPiece, const QString& machCode,
                             const QString& jobDate, const QString& fromPiece) {
  SqlBuilder sql;
  // Piece by piece rather than joined first: every saved roll checks its number this way.
  sql.raw(selectPiece)
      .raw(kCrLf)
      .raw(fromPiece)
      .raw(kCrLf)
      .raw(QStringLiteral(" WHERE MACH_CODE = '"))
      .quoted(machCode.trimmed())
      .raw(QStringLiteral("' \r\n"))
      .raw(QStringLiteral(" AND JOB_DATE = '"))
      .quoted(jobDate.trimmed())
      .raw(QStringLiteral("' \r\n"));
  return sql;
}

SqlStatement NextRollNoStatement(const QString& machCode, const QString& jobDate) {
  return RollsOfMachineDay(QStringLiteral(" SELECT MAX(ROLL_NUM) "), machCode, jobDate).build();
}

QString RollNoPrefix(const QString& machName, const QString& jobDateCaption) {
  // Example: machine "A-07" and caption "2024/03/05" give "A-07-240305".
  return machName.trimmed() + QStringLiteral("-") + jobDateCaption.mid(2, 2) +
         jobDateCaption.mid(5, 2) + jobDateCaption.mid(8, 2);
}

namespace {

bool EndsInSequence(const QString& rollNo) {
  const QString tail = rollNo.right(2);
  // A number shorter than two characters gives a shorter tail, so it fails here instead of
  // counting as digits.
  bool digits = tail.size() == 2;
  for (QChar c : tail) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  return digits;
}

}  // namespace

bool RollNoBelongsTo(const QString& rollNo, const QString& machName,
                     const QString& jobDateCaption) {
  const QString prefix = RollNoPrefix(machName, jobDateCaption);
  const QString number = rollNo.trimmed();
  // The length check rejects a longer number that only starts with the prefix, such as one with a
  // third sequence digit.
  return number.size() == prefix.size() + 2 && number.startsWith(prefix) && EndsInSequence(number);
}

Result<NextRollNo> NextRollNoAfter(const QString& prefix, const QString& storedMax) {
  if (storedMax.isEmpty()) return NextRollNo{prefix + QStringLiteral("01")};
  const QString tail = storedMax.right(2);
  if (!EndsInSequence(storedMax))
    return Result<NextRollNo>::Failure(
        QStringLiteral("Roll number does not end in a sequence: \"%1\"").arg(storedMax));
  // Only the last two characters count; the stored maximum's prefix is not compared. A maximum
  // ending "03" gives 4, which is written as "04".
  const int next = tail.toInt() + 1;
  // Two digits would wrap to "00" and repeat the day's first numbers.
  if (next > kMaxRollsPerDay) return NextRollNo{QString(), true};
  return NextRollNo{prefix + QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'))};
}

Result<NextRollNo> SetNextRollNo(DbRecordset& rs, const BoardRow& row,
                                 const QString& jobDateCaption) {
  const QString prefix = RollNoPrefix(row.trimmed(kColMachName), jobDateCaption);
  // The machine code and the order date both come from the row, not from the caption that builds
  // the prefix.
  if (!rs.OpenRs(NextRollNoStatement(row.trimmed(kColMachCode), row.trimmed(kColOrderDate)), 1, 3))
    return NextRollNoAfter(prefix, QString());
  QString max;
  if (!rs.Eof()) max = rs.FieldValue(0);
  rs.CloseRs();
  return NextRollNoAfter(prefix, max);
}

}  // namespace kt
