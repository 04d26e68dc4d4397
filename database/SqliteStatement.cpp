#include "database/SqliteStatement.h"

#include <sqlite3.h>

#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include "database/SqlBuilder.h"

namespace kt {

sqlite3_stmt* StatementOf(const QSqlQuery& query) {
  const QVariant handle = query.result() ? query.result()->handle() : QVariant();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return nullptr;
  return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

bool BindSqlValue(sqlite3_stmt* statement, int index, const SqlValue& value) {
  int rc;
  if (!value.number) {
    // A null or empty QString may have no characters to point at; SQLite reads a null pointer as
    // NULL, and the text's '' must stay text.
    static const char16_t kEmpty[] = u"";
    const void* chars = value.text.isEmpty() ? static_cast<const void*>(kEmpty)
                                             : static_cast<const void*>(value.text.constData());
    rc = sqlite3_bind_text16(statement, index, chars,
                             static_cast<int>(value.text.size() * sizeof(QChar)), SQLITE_STATIC);
  } else {
    bool whole = false;
    qlonglong n = 0;
    if (!value.text.contains(QLatin1Char('.'))) n = value.text.toLongLong(&whole);
    rc = whole ? sqlite3_bind_int64(statement, index, n)
               : sqlite3_bind_double(statement, index, value.text.toDouble());
  }
  return rc == SQLITE_OK;
}

QString FailedStepText(sqlite3_stmt* statement, int rc) {
  // As Qt's driver: the generic SQLITE_ERROR names its reason only after the reset.
  if (rc == SQLITE_ERROR) sqlite3_reset(statement);
  const QString reason =
      QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(sqlite3_db_handle(statement))));
  sqlite3_reset(statement);
  return reason + QStringLiteral(" Unable to fetch row");
}

void ReleaseStatement(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

}  // namespace kt
