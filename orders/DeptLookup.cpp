/*
 * Looks up the department code of a worksheet named by company, style number and worksheet name,
 * joining the department table on company, buyer and division.
 */
#include "orders/DeptLookup.h"

#include "database/DbRecordset.h"

namespace kt {

// Each piece ends with a line feed; the three values are quoted as given, without trimming.
SqlStatement DeptLookupStatement(const QString& comCode, const QString& styleNo,
                                 const QString& wsName) {
  const QString lf = QStringLiteral("\n");
  return SqlBuilder()
      .raw(QStringLiteral(" SELECT ISNULL(A.DEPT_CODE, '') ") + lf)
      .raw(QStringLiteral(" FROM  MK_DEPT A INNER JOIN MK_WORKSHEET B ") + lf)
      .raw(QStringLiteral(" ON A.COM_CODE = B.COM_CODE ") + lf)
      .raw(QStringLiteral(" AND A.BUY_CODE = B.BUY_CODE AND A.DIV_CODE = B.DIV_CODE ") + lf)
      .raw(QStringLiteral(" WHERE B.COM_CODE = '"))
      .quoted(comCode)
      .raw(QStringLiteral("'") + lf)
      .raw(QStringLiteral(" AND B.STYLE_NO =  '"))
      .quoted(styleNo)
      .raw(QStringLiteral("'") + lf)
      .raw(QStringLiteral(" AND B.WS_NAME = '"))
      .quoted(wsName)
      .raw(QStringLiteral("'") + lf)
      .build();
}

Result<QString> FNFind_Dept(DbRecordset& rs, const QString& comCode, const QString& styleNo,
                            const QString& wsName) {
  if (!rs.OpenRs(DeptLookupStatement(comCode, styleNo, wsName), 1, 3))
    return Result<QString>::Failure(rs.LastError());
  // An empty answer closes the recordset before the failure goes back.
  if (rs.Eof()) {
    rs.CloseRs();
    return Result<QString>::Failure(QStringLiteral("No department for the worksheet"));
  }
  // Only the first row's first field is taken; any further rows are ignored.
  QString dept = rs.FieldValue(0);
  rs.CloseRs();
  return dept;
}

}  // namespace kt
