/*
 * Builds the search dialog's statement, which lists code and name ordered by name and then by
 * code. It reads the two columns of each row into pairs, and it gives the text shown for a code
 * whose name is blank.
 */
#include "inquiry/CodeNameRows.h"

#include "database/DbRecordset.h"

namespace kt {

QString ShownName(const QString& code, const QString& name) {
  // A name that is not blank comes back untouched and untrimmed, and so does anything with a blank
  // code, since there is nothing to bracket. Example: code " X07 " with name "" gives "(X07)".
  if (!name.trimmed().isEmpty() || code.trimmed().isEmpty()) return name;
  return QStringLiteral("(") + code.trimmed() + QStringLiteral(")");
}

SqlStatement CodeFinderStatement(const QString& table, const QString& codeField,
                                 const QString& nameField, const QString& condition) {
  SqlBuilder b;
  b.raw(QStringLiteral("SELECT ") + codeField + QStringLiteral(", ") + nameField +
        QStringLiteral(" FROM ") + table + QStringLiteral(" \r\n"));
  // With a blank condition no WHERE is written, so every row of the table comes back.
  if (!condition.trimmed().isEmpty())
    b.raw(QStringLiteral(" WHERE ") + condition + QStringLiteral(" \r\n"));
  b.raw(QStringLiteral(" ORDER BY ") + nameField + QStringLiteral(", ") + codeField);
  return b.build();
}

Result<std::vector<CodeNameRow>> LoadCodeNameRows(DbConnector& connector, const SqlStatement& sql) {
  DbRecordset rs;
  rs.Connection(connector);
  // On failure no rows are read, and the record set's last error is the result.
  if (!rs.OpenRs(sql, 1, 3)) return Result<std::vector<CodeNameRow>>::Failure(rs.LastError());
  std::vector<CodeNameRow> rows;
  rows.reserve(static_cast<size_t>(rs.RecordCount()));
  // Reads until Eof, so the number of rows returned does not depend on what RecordCount reported.
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    rows.push_back({rs.FieldValue(0), rs.FieldValue(1)});
  rs.CloseRs();
  return rows;
}

}  // namespace kt
