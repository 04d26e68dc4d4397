#include "database/StoredRoutines.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace kt {

void StoredRoutines::Forget() {
  loaded_ = false;
  routines_.clear();
}

void StoredRoutines::Load() {
  // Looked at once per connection: a closed one (or a database without the table) has none, and
  // asking again on every statement would not find any either.
  loaded_ = true;
  const QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!db.isOpen()) return;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT NAME, KIND, PARAMS, BODY FROM KT_ROUTINE"))) return;
  while (q.next()) {
    StoredRoutine r;
    r.name = q.value(0).toString().trimmed().toUpper();
    r.kind = q.value(1).toString().trimmed().toUpper();
    for (const QString& p : q.value(2).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
      r.params << p.trimmed();
    r.body = q.value(3).toString();
    routines_.insert(r.name, r);
  }
}

std::optional<StoredRoutine> StoredRoutines::Find(const QString& name) {
  if (!loaded_) Load();
  QString key = name.trimmed().toUpper();
  if (key.startsWith(QLatin1String("DBO."))) key = key.mid(4);
  const auto it = routines_.constFind(key);
  if (it == routines_.constEnd()) return std::nullopt;
  return *it;
}

}  // namespace kt
