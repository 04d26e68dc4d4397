#include "orders/MachineListStatement.h"

namespace kt {

QString DeptCodeFromNumber(const QString& deptNumber) {
  return (QStringLiteral("00") + deptNumber.trimmed()).right(2);
}

SqlStatement MachineListStatement(const QString& deptNumber) {
  const QString crlf = QStringLiteral("\r\n");
  return SqlBuilder()
      .raw(QStringLiteral(" SELECT ") + crlf)
      .raw(QStringLiteral(" MACH_CODE, MACH_NAME AS MACH_NAME ") + crlf)
      .raw(QStringLiteral(" From MK_MACHINE ") + crlf)
      .raw(QStringLiteral(" WHERE USE_YN = 'Y' ") + crlf)
      .raw(QStringLiteral(" AND FT_CODE = '"))
      .quoted(DeptCodeFromNumber(deptNumber))
      .raw(QStringLiteral("' ") + crlf)
      .raw(QStringLiteral(" ORDER BY MACH_NAME ") + crlf)
      .build();
}

}  // namespace kt
