#include "database/SqlBuilder.h"

namespace kt {

QString SqlQuoted(const QString& value) {
  QString out = value;
  out.replace(QLatin1Char('\''), QLatin1String("''"));
  return out;
}

QString SqlLikeLiteral(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const bool wildcard = c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[');
    if (wildcard) out += QLatin1Char('[');
    out += c;
    if (wildcard) out += QLatin1Char(']');
  }
  return out;
}

bool IsSqlNumber(const QString& value) {
  // By hand rather than by a regular expression: every number of every saved roll passes here.
  // The same as ^[+-]?(\d+\.?\d*|\.\d+)$ on the trimmed value, with ASCII digits only.
  const QString v = value.trimmed();
  qsizetype i = 0;
  const qsizetype n = v.size();
  const auto digit = [&](qsizetype k) { return k < n && v[k] >= u'0' && v[k] <= u'9'; };
  if (i < n && (v[i] == u'+' || v[i] == u'-')) ++i;
  qsizetype before = 0, after = 0;
  for (; digit(i); ++i) ++before;
  if (i < n && v[i] == u'.') {
    ++i;
    for (; digit(i); ++i) ++after;
  }
  return i == n && (before > 0 || after > 0);
}

namespace {

// Appends the stand-in of SqlValueStandIn to `out`, put together first and appended at once:
// QString::arg, or an append per character, would cost more than the rest of a save's statement.
void AppendStandIn(QString& out, int index, bool number) {
  char16_t digits[16];
  int n = 0;
  unsigned rest = static_cast<unsigned>(index);
  do {
    digits[n++] = static_cast<char16_t>(u'0' + rest % 10);
    rest /= 10;
  } while (rest > 0 && n < 10);
  char16_t standIn[32];
  int length = 0;
  if (number) {
    for (const char16_t c : u"80159273") {
      if (c != 0) standIn[length++] = c;
    }
    for (int pad = n; pad < 6; ++pad) standIn[length++] = u'0';
  } else {
    standIn[length++] = u'\x01';
  }
  while (n > 0) standIn[length++] = digits[--n];
  if (!number) standIn[length++] = u'\x01';
  out.append(QStringView(standIn, length));
}

}  // namespace

QString SqlValueStandIn(int index, bool number) {
  QString out;
  out.reserve(16);
  AppendStandIn(out, index, number);
  return out;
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

bool SqlTextAsBuilt(const SqlStatement& statement) {
  // A change to `text` detaches it from `built`, which still holds the characters as built.
  if (!statement.built.isNull() && statement.text.constData() == statement.built.constData() &&
      statement.text.size() == statement.built.size())
    return true;
  return SqlTextOfShape(statement) == statement.text;
}

void SqlBuilder::addValue(bool number, const QString& text) {
  AppendStandIn(shape_, static_cast<int>(values_.size()), number);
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
  // Doubled in place: most values hold no apostrophe and need no copy of their own.
  qsizetype from = 0;
  for (qsizetype at; (at = value.indexOf(QLatin1Char('\''), from)) >= 0; from = at + 1) {
    text_ += QStringView(value).sliced(from, at + 1 - from);
    text_ += QLatin1Char('\'');
  }
  text_ += QStringView(value).sliced(from);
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
  const QString trimmed = value.trimmed();
  text_ += trimmed;
  addValue(true, trimmed);
  return *this;
}

SqlStatement SqlBuilder::buildBindable() {
  SqlStatement statement;
  statement.text = std::move(text_);
  statement.error = std::move(error_);
  statement.shape = std::move(shape_);
  statement.values = std::move(values_);
  statement.built = statement.text;
  text_.clear();
  error_.clear();
  shape_.clear();
  values_.clear();
  return statement;
}

}  // namespace kt
