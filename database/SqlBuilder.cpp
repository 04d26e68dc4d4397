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

QString SqlValueStandIn(int index, bool number) {
  if (number) return QStringLiteral("80159273%1").arg(index, 6, 10, QLatin1Char('0'));
  return QStringLiteral("\x01%1\x01").arg(index);
}

QString SqlTextOfShape(const SqlStatement& statement) {
  QString text = statement.shape;
  // From the last value down, so that stand-in 1 is never found inside stand-in 10.
  for (int i = static_cast<int>(statement.values.size()) - 1; i >= 0; --i) {
    const SqlValue& v = statement.values[i];
    text.replace(SqlValueStandIn(i, v.number), v.number ? v.text : SqlQuoted(v.text));
  }
  return text;
}

void SqlBuilder::addValue(bool number, const QString& text) {
  shape_ += SqlValueStandIn(static_cast<int>(values_.size()), number);
  values_.push_back({number, text});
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
  shape_ += piece;
  return *this;
}

SqlBuilder& SqlBuilder::quoted(const QString& value) {
  refuseCharacterZero(value);
  text_ += SqlQuoted(value);
  addValue(false, value);
  return *this;
}

SqlBuilder& SqlBuilder::number(const QString& value) {
  refuseCharacterZero(value);
  if (!IsSqlNumber(value)) {
    if (error_.isEmpty())
      error_ = QStringLiteral("숫자가 아닌 값입니다 (not a number): \"%1\"").arg(value);
    text_ += value;  // kept so the trace shows what was refused
    shape_ += value;
    return *this;
  }
  text_ += value.trimmed();
  addValue(true, value.trimmed());
  return *this;
}

}  // namespace kt
