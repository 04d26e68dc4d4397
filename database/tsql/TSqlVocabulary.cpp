/*
 * Holds the fixed word lists the translator consults. Each list is built once on its first call as
 * a function-local static and then shared by reference.
 */
#include "database/tsql/TSqlVocabulary.h"

namespace kt::tsql {

const QSet<QString>& Keywords() {
  // Entries are upper case because IsKeyword upper-cases the token before looking it up; a
  // lower-case entry would never match.
  static const QSet<QString> words = {
      "SELECT", "FROM",      "WHERE",   "AND",    "OR",      "NOT",      "AS",      "ON",
      "JOIN",   "INNER",     "OUTER",   "LEFT",   "RIGHT",   "FULL",     "CROSS",   "GROUP",
      "BY",     "ORDER",     "HAVING",  "UNION",  "ALL",     "DISTINCT", "TOP",     "INSERT",
      "INTO",   "VALUES",    "UPDATE",  "SET",    "DELETE",  "WHEN",     "THEN",    "ELSE",
      "END",    "IS",        "IN",      "LIKE",   "BETWEEN", "EXISTS",   "ASC",     "DESC",
      "WITH",   "EXEC",      "EXECUTE", "ESCAPE", "DECLARE", "IF",       "BEGIN",   "WHILE",
      "RETURN", "GOTO",      "PRINT",   "OUTPUT", "APPLY",   "PIVOT",    "UNPIVOT", "MERGE",
      "EXCEPT", "INTERSECT", "COLLATE", "OVER"};
  return words;
}

const QSet<QString>& Unsupported() {
  // Every word here also appears in Keywords, so a token that is unsupported still ends an
  // operand.
  static const QSet<QString> words = {"DECLARE", "IF",      "BEGIN", "WHILE",  "RETURN",  "GOTO",
                                      "PRINT",   "OUTPUT",  "APPLY", "PIVOT",  "UNPIVOT", "MERGE",
                                      "OVER",    "COLLATE", "EXEC",  "EXECUTE"};
  return words;
}

const QSet<QString>& TextColumns() {
  // Stored as bare column names in upper case, including CODE and SNAME, which the customer lookup
  // definition spells in lower case.
  static const QSet<QString> names = {
      "JOB_DATE",   "MACH_CODE",   "DAY_GUBUN",   "ROLL_NUM",   "LOT_NO",     "IPT_CODE",
      "MANAGER",    "PASS_COM",    "INS_SCODE",   "PO_NO",      "COM_CODE",   "SMP_NO",
      "BODY_GUBUN", "HIDE_YN",     "WORK_ID",     "STYLE_NO",   "IS_MAKE",    "MAKE_DATE",
      "WS_NAME",    "BUY_CODE",    "DIV_CODE",    "TG_CODE",    "TG_NAME",    "GUBUN_NAME",
      "DEPT_CODE",  "EMP_CODE",    "EMP_KNAME",   "TEAM_CODE",  "USE_OX",     "CODE",
      "SNAME",      "SELL_COM",    "TRANS_GUBUN", "CLASS_CODE", "CLASS_NAME", "UPMUGU_CODE",
      "BULRU_CODE", "BUY_NAME",    "MACH_NAME",   "FT_CODE",    "USE_YN",     "ORDER_DATE",
      "ORDER_ID",   "MACH_STATUS", "DNNAME"};
  return names;
}

}  // namespace kt::tsql
