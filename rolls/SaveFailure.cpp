#include "rolls/SaveFailure.h"

#include <QRegularExpression>

#include "database/DatabaseFull.h"

namespace kt {

SaveFailure SaveFailureOf(const QString& reason) {
  if (SaysDatabaseFull(reason)) return SaveFailure::DatabaseFull;
  // SaveRoll's own words when the number check inside its transaction found the number stored.
  static const QRegularExpression kTaken(QStringLiteral("^Roll number \\S+ is already stored$"));
  if (kTaken.match(reason).hasMatch()) return SaveFailure::NumberTaken;
  return SaveFailure::Other;
}

}  // namespace kt
