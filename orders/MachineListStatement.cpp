/*
 * Builds the query for a department's machines in use, turning the department button's number into
 * the two-character code that FT_CODE is compared with.
 */
#include "orders/MachineListStatement.h"

namespace kt {

QString DeptCodeFromNumber(const QString& deptNumber) {
  // Padding and then cutting always leaves two characters: "7" becomes "007" and then "07", and an
  // empty number gives "00".
  return (QStringLiteral("00") + deptNumber.trimmed()).right(2);
}

SqlStatement MachineListStatement(const QString& deptNumber) {
  return SqlBuilder()
      .raw(QStringLiteral(" SELECT ") + kCrLf)
      .raw(QStringLiteral(" MACH_CODE, MACH_NAME AS MACH_NAME ") + kCrLf)
      .raw(QStringLiteral(" From MK_MACHINE ") + kCrLf)
      .raw(QStringLiteral(" WHERE USE_YN = 'Y' ") + kCrLf)
      .raw(QStringLiteral(" AND FT_CODE = '"))
      .quoted(DeptCodeFromNumber(deptNumber))
      .raw(QStringLiteral("' ") + kCrLf)
      .raw(QStringLiteral(" ORDER BY MACH_NAME ") + kCrLf)
      .build();
}

}  // namespace kt
