#include "database/SqliteStatement.h"

#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>
#include <charconv>

#include "database/SqlBuilder.h"

namespace kt {

sqlite3_stmt* StatementOf(const QSqlQuery& query) {
  const QVariant handle = query.result() ? query.result()->handle() : QVariant();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return nullptr;
  return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

sqlite3* ConnectionOf(const QSqlDatabase& db) {
  const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

namespace {

// Copies the text into `room` when every character is ASCII; false (room left as it may be)
// otherwise.
bool CopyAscii(const QString& text, char* room) {
  const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
  for (qsizetype i = 0, n = text.size(); i < n; ++i) {
    if (c[i] >= 0x80) return false;
    room[i] = static_cast<char>(c[i]);
  }
  return true;
}

}  // namespace

bool BindSqlValue(sqlite3_stmt* statement, int index, const SqlValue& value, char* room) {
  int rc;
  if (!value.number && CopyAscii(value.text, room)) {
    rc = sqlite3_bind_text(statement, index, room, static_cast<int>(value.text.size()),
                           SQLITE_STATIC);
  } else if (!value.number) {
    // A null or empty QString may have no characters to point at; SQLite reads a null pointer as
    // NULL, and the text's '' must stay text.
    static const char16_t kEmpty[] = u"";
    const void* chars = value.text.isEmpty() ? static_cast<const void*>(kEmpty)
                                             : static_cast<const void*>(value.text.constData());
    rc = sqlite3_bind_text16(statement, index, chars,
                             static_cast<int>(value.text.size() * sizeof(QChar)), SQLITE_STATIC);
  } else {
    const std::optional<qlonglong> whole = WholeNumberOf(value.text);
    rc = whole ? sqlite3_bind_int64(statement, index, *whole)
               : sqlite3_bind_double(statement, index, RealNumberOf(value.text));
  }
  return rc == SQLITE_OK;
}

std::optional<qlonglong> WholeNumberOf(const QString& text) {
  if (text.contains(QLatin1Char('.'))) return std::nullopt;
  // A sign and up to eighteen digits cannot overflow: taken by hand, as toLongLong takes them.
  // Nineteen digits may, so they are counted before any is added up.
  if (const qsizetype n = text.size(); n >= 1) {
    const bool minus = text[0] == u'-';
    const qsizetype first = minus || text[0] == u'+' ? 1 : 0;
    if (n > first && n - first <= 18) {
      qsizetype i = first;
      qlonglong whole = 0;
      for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
        whole = whole * 10 + (text[i].unicode() - u'0');
      if (i == n) return minus ? -whole : whole;
    }
  }
  bool ok = false;
  const qlonglong n = text.toLongLong(&ok);
  return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

double RealNumberOf(const QString& text) {
  // A number of the statement builder is a sign, digits and a point: parsed from its Latin-1
  // bytes by from_chars, the nearest double as QString::toDouble finds it, at a fraction of the
  // cost. Anything else is left to QString::toDouble.
  char bytes[64];
  const qsizetype n = text.size();
  bool plain = n > 0 && n < qsizetype(sizeof bytes);
  for (qsizetype i = 0; plain && i < n; ++i) {
    const char16_t c = text[i].unicode();
    plain = (c >= u'0' && c <= u'9') || c == u'.' || (i == 0 && (c == u'+' || c == u'-'));
    bytes[i] = static_cast<char>(c);
  }
  if (!plain) return text.toDouble();
  const char* first = bytes + (bytes[0] == '+' ? 1 : 0);
  double parsed = 0;
  const auto [end, ec] = std::from_chars(first, bytes + n, parsed);
  if (ec != std::errc() || end != bytes + n) return text.toDouble();
  return parsed;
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

sqlite3_stmt* BindShape(const QSqlQuery& prepared, const std::vector<int>& order,
                        const std::vector<SqlValue>& values, std::string& room) {
  sqlite3_stmt* statement = StatementOf(prepared);
  if (!statement) return nullptr;
  // Whatever a run through the query left standing (a row, a reading transaction) ends here.
  sqlite3_reset(statement);
  // Room for every text at once: a text bound from it must not move while the others are bound.
  qsizetype size = 0;
  for (const int index : order) size += values[index].text.size();
  room.resize(static_cast<size_t>(size));
  size = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    const SqlValue& value = values[order[k]];
    char* at = room.data() + size;
    size += value.text.size();
    if (!BindSqlValue(statement, static_cast<int>(k) + 1, value, at)) {
      ReleaseStatement(statement);
      return nullptr;
    }
  }
  return statement;
}

StepOutcome StepStatement(sqlite3_stmt* statement, const RowReader* each) {
  StepOutcome outcome;
  if (!each) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
      outcome.failure = FailedStepText(statement, rc);
    else
      outcome.changes = sqlite3_changes(sqlite3_db_handle(statement));
    return outcome;
  }
  sqlite3_reset(statement);
  outcome.columns = sqlite3_column_count(statement);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (!(*each)(DbRow(statement))) {
      rc = SQLITE_DONE;
      break;
    }
  }
  // The reason Qt's driver gives for the same failure, on the first row as on a later one.
  if (rc != SQLITE_DONE) outcome.failure = FailedStepText(statement, rc);
  sqlite3_reset(statement);
  return outcome;
}

std::optional<StepOutcome> RunBound(const QSqlQuery& prepared, const std::vector<int>& order,
                                    const std::vector<SqlValue>& values, std::string& room,
                                    const RowReader* each) {
  sqlite3_stmt* statement = BindShape(prepared, order, values, room);
  if (!statement) return std::nullopt;
  const StepOutcome outcome = StepStatement(statement, each);
  ReleaseStatement(statement);
  return outcome;
}

}  // namespace kt
