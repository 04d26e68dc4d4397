/*
 * Builds the inquiry window's two statements: the textile group list with a blank first entry, and
 * the positional EXEC of FJFQ0107_4 built from the search conditions.
 */
#include "inquiry/InquiryStatements.h"

namespace kt {

namespace {}

SqlStatement TextileGroupStatement() {
  // The first select gives one blank row per table row, and the union's removal of duplicates
  // leaves a single blank entry.
  return SqlBuilder()
      .raw(QStringLiteral(
          "select '' as tg_code, '' as tg_name, '' AS SORT_SEQ from mk_textile_group "))
      .raw(kCrLf)
      .raw(QStringLiteral(" union "))
      .raw(kCrLf)
      .raw(QStringLiteral(
          "SELECT LTRIM(RTRIM(TG_CODE)) as tg_code, LTRIM(RTRIM(TG_NAME)) as tg_name, "
          "SORT_SEQ FROM MK_TEXTILE_GROUP ORDER BY SORT_SEQ"))
      .build();
}

QString PlainNeedleCount(const QString& shown) {
  QString plain = shown.trimmed();
  // Only commas are removed: "1,250" becomes "1250", and "  " trims to empty and becomes "0".
  plain.remove(QLatin1Char(','));
  return plain.isEmpty() ? QStringLiteral("0") : plain;
}

SqlStatement ProgressStatement(const ProgressConditions& c) {
  SqlBuilder b;
  b.raw(QStringLiteral(" EXEC FJFQ0107_4 "));
  // Six parameters, each trimmed and quoted, in this order: date, customer, textile group, gubun
  // position (which may be -1), PO number and buyer.
  for (const QString& value :
       {c.nowDate, c.custCode, c.tgCode, QString::number(c.gubunIndex), c.poNo, c.buyCode})
    b.raw(QStringLiteral(" '")).quoted(value.trimmed()).raw(QStringLiteral("', ") + kCrLf);
  // Together with the needle count and the five trailing blanks below, this makes thirteen
  // parameters. The empty ones are always sent empty.
  b.raw(QStringLiteral(" '', ") + kCrLf);
  b.raw(QStringLiteral("  "))
      .number(PlainNeedleCount(c.needleCount))
      .raw(QStringLiteral(", ") + kCrLf);
  b.raw(QStringLiteral(" '', '',  '',  '',  '' "));
  return b.build();
}

}  // namespace kt
