/*
 * Builds and runs the code-and-name lookups of the inquiry screens. ExactLookupStatement writes a
 * single-table select on a code or name column, ExactCodeLookup runs it and takes the first row,
 * and the condition builders produce WHERE fragments joined to a lookup's own filter. User values
 * pass through SqlBuilder::quoted, while table, column and condition texts are appended as
 * written. Three LookupDefinition statics describe the buyer, customer and style lookups.
 */
#include "inquiry/CodeLookup.h"

#include "database/DbRecordset.h"

namespace kt {

namespace {
const QString kLf = QStringLiteral("\n");
}  // namespace

SqlStatement ExactLookupStatement(const QString& table, const QString& codeField,
                                  const QString& nameField, LookupMode mode, const QString& value,
                                  const QString& extraCondition) {
  // The mode picks only the compared column. Both columns are always selected, code first, which
  // ExactCodeLookup relies on when it reads fields 0 and 1.
  const QString& column = mode == LookupMode::Code ? codeField : nameField;
  SqlBuilder b;
  b.raw(QStringLiteral("select ") + codeField + QStringLiteral(", ") + nameField +
        QStringLiteral(" from ") + table + kLf);
  // Example: table MK_BUYER, mode Code and value ' B01 ' give select BUY_CODE, BUY_NAME from
  // MK_BUYER, then where BUY_CODE = 'B01' on the next line.
  b.raw(QStringLiteral(" where ") + column + QStringLiteral(" = '")).quoted(value.trimmed());
  b.raw(QStringLiteral("'") + kLf);
  if (!extraCondition.isEmpty()) b.raw(QStringLiteral("  and ") + extraCondition);
  return b.build();
}

ExactLookupOutcome ExactCodeLookup(DbConnector& connector, const QString& table,
                                   const QString& codeField, const QString& nameField,
                                   LookupMode mode, const QString& text,
                                   const QString& extraCondition) {
  ExactLookupOutcome out;
  // Blank input is answered without a query, and the outcome stays default-constructed.
  if (text.trimmed().isEmpty()) return out;
  DbRecordset rs;
  rs.Connection(connector);
  if (!rs.OpenRs(ExactLookupStatement(table, codeField, nameField, mode, text, extraCondition), 1,
                 3)) {
    // A count of -1 tells a failed query apart from one that found no row.
    out.count = -1;
    return out;
  }
  out.count = rs.RecordCount();
  // With several matches only the first row's code and name are taken, while count still tells the
  // caller how many rows there were.
  if (out.count > 0) {
    rs.MoveFirst();
    out.code = rs.FieldValue(0);
    out.name = rs.FieldValue(1);
  }
  rs.CloseRs();
  return out;
}

QString StyleCondition(const StyleFilter& f) {
  SqlBuilder b;
  b.raw(QStringLiteral("COM_CODE = '")).quoted(f.custCode.trimmed()).raw(QStringLiteral("' "));
  const QString tg = f.tgCode.trimmed();
  if (!tg.isEmpty()) {
    b.raw(QStringLiteral(" AND PO_NO IN (SELECT PO_NO FROM MK_WORKSHEET WHERE ") + kCrLf);
    b.raw(QStringLiteral(" TG_CODE = '")).quoted(tg).raw(QStringLiteral("') ") + kCrLf);
  }
  const QString gubun = f.gubunText.trimmed();
  const QString date = f.nowDate.trimmed();
  // A gubun text other than the two recognised ones adds no make-date condition.
  if (gubun == QStringLiteral("진행")) {
    // The OR sits in parentheses so that it binds inside this AND and cannot widen the COM_CODE
    // filter; rows with no MAKE_DATE count under the first gubun text.
    b.raw(QStringLiteral(" AND IS_MAKE = 'Y' AND (MAKE_DATE <= '")).quoted(date);
    b.raw(QStringLiteral("' OR MAKE_DATE IS NULL) ") + kCrLf);
  } else if (gubun == QStringLiteral("미진행")) {
    b.raw(QStringLiteral(" AND (IS_MAKE = 'N' OR ( IS_MAKE = 'Y' AND MAKE_DATE > '")).quoted(date);
    b.raw(QStringLiteral("')) ") + kCrLf);
  }
  return b.build().text;
}

QString BuyerPrefixCondition(const QString& name) {
  // The trimmed name goes through SqlLikeLiteral before quoting and gets a trailing %, so the
  // condition matches names that start with it.
  return SqlBuilder()
      .raw(QStringLiteral("BUY_NAME LIKE '"))
      .quoted(SqlLikeLiteral(name.trimmed()))
      .raw(QStringLiteral("%'"))
      .build()
      .text;
}

QString CustomerPrefixCondition(const QString& name) {
  // The customer lookup's fixed condition is kept in front, so a prefix search still returns only
  // the customers it admits.
  return SqlBuilder()
      .raw(CustomerLookup().fixedCondition + QStringLiteral(" AND SNAME LIKE '"))
      .quoted(SqlLikeLiteral(name.trimmed()))
      .raw(QStringLiteral("%'"))
      .build()
      .text;
}

QString StylePrefixCondition(const QString& styleCondition, const QString& style) {
  // The prefix test is ANDed after styleCondition, so it narrows whatever that condition already
  // selects.
  return SqlBuilder()
      .raw(styleCondition + QStringLiteral(" AND STYLE_NO LIKE '"))
      .quoted(SqlLikeLiteral(style.trimmed()))
      .raw(QStringLiteral("%' ") + kCrLf)
      .build()
      .text;
}

const LookupDefinition& BuyerLookup() {
  // Built on the first call and returned by reference, so every caller shares one definition.
  static const LookupDefinition d{QStringLiteral("MK_BUYER"),
                                  QStringLiteral("BUY_CODE"),
                                  QStringLiteral("BUY_NAME"),
                                  QString(),
                                  QStringLiteral("바이어 찾기"),
                                  QStringLiteral("바이어 찾기 "),
                                  {QStringLiteral("바이어 코드"), 10},
                                  {QStringLiteral("바이어명"), 27},
                                  {QStringLiteral("바이어 명"), 27},
                                  QStringLiteral("E"),
                                  QStringLiteral("E")};
  return d;
}

const LookupDefinition& CustomerLookup() {
  static const LookupDefinition d{QStringLiteral("tsl15"),
                                  QStringLiteral("code"),
                                  QStringLiteral("sname"),
                                  QStringLiteral("SELL_COM = 'Y' AND TRANS_GUBUN = 'Y'"),
                                  QStringLiteral("거래처 찾기 "),
                                  QStringLiteral("거래처 찾기 "),
                                  {QStringLiteral("거래처코드"), 10},
                                  {QStringLiteral("거래처명"), 27},
                                  {QStringLiteral("거래처명"), 27},
                                  QStringLiteral("E"),
                                  QStringLiteral("H")};
  return d;
}

const LookupDefinition& StyleLookup() {
  static const LookupDefinition d{QStringLiteral("MK_JSTYLE"),
                                  QStringLiteral("PO_NO"),
                                  QStringLiteral("STYLE_NO"),
                                  QString(),
                                  QStringLiteral("STYLE 코드 찾기"),
                                  QStringLiteral("STYLE 코드 찾기"),
                                  {QStringLiteral("PO 코드 "), 0},
                                  {QStringLiteral("STYLE 코드"), 30},
                                  {QStringLiteral("STYLE 코드"), 30},
                                  QStringLiteral("E"),
                                  QStringLiteral("E")};
  return d;
}

}  // namespace kt
