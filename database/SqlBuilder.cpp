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

SqlBuilder& SqlBuilder::raw(const QString& piece) {
  text_ += piece;
  return *this;
}

SqlBuilder& SqlBuilder::quoted(const QString& value) {
  text_ += SqlQuoted(value);
  return *this;
}

SqlBuilder& SqlBuilder::number(const QString& value) {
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
