#include "database/SqlBuilder.h"

#include <QRegularExpression>

namespace kt {

QString SqlQuoted(const QString& value) {
  QString out = value;
  out.replace(QLatin1Char('\''), QLatin1String("''"));
  return out;
}

bool IsSqlNumber(const QString& value) {
  static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
  return number.match(value.trimmed()).hasMatch();
}

void SqlBuilder::refuseCharacterZero(const QString& value) {
  // Drivers that take the statement as a C string cut it at the first character 0, so the value
  // (or the rest of the statement) would silently go missing; no value of the plant holds one.
  if (!value.contains(QChar(0)) || !error_.isEmpty()) return;
  error_ = QStringLiteral("값에 NUL 문자가 있습니다 (a value holds a character 0)");
}

SqlBuilder& SqlBuilder::raw(const QString& piece) {
  refuseCharacterZero(piece);
  text_ += piece;
  return *this;
}

SqlBuilder& SqlBuilder::quoted(const QString& value) {
  refuseCharacterZero(value);
  text_ += SqlQuoted(value);
  return *this;
}

SqlBuilder& SqlBuilder::number(const QString& value) {
  refuseCharacterZero(value);
  if (!IsSqlNumber(value)) {
    if (error_.isEmpty())
      error_ = QStringLiteral("숫자가 아닌 값입니다 (not a number): \"%1\"").arg(value);
    text_ += value;  // kept so the trace shows what was refused
    return *this;
  }
  text_ += value.trimmed();
  return *this;
}

}  // namespace kt
