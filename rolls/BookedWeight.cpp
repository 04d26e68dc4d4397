#include "rolls/BookedWeight.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "base/NumberFormat.h"

namespace kt {

float FNCalc_Weight(float weight, const QString& comCode) {
  float x = weight;
  if (comCode == kRaisedWeightCompany) x = static_cast<float>(static_cast<double>(weight) * 1.0025);
  const float tenths = static_cast<float>((static_cast<double>(x) + 0.09) * 10.0);
  const float whole = std::floor(tenths);
  return static_cast<float>(static_cast<double>(whole) * 0.1);
}

namespace {

// A plain decimal of up to seven digits ("-18.35", "7", ".5") as the nearest float, worked out
// directly: the digits and the power of ten are both floats exactly, and one correctly rounded
// division gives the nearest float to their quotient, which is what from_chars finds. Nothing for
// any other text.
std::optional<float> PlainDecimal(const char* first, const char* last) {
  static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  const bool minus = first < last && *first == '-';
  if (minus) ++first;
  long digits = 0, count = 0, after = -1;
  for (const char* c = first; c < last; ++c) {
    if (*c == '.' && after < 0) {
      after = 0;
      continue;
    }
    if (*c < '0' || *c > '9' || ++count > 7) return std::nullopt;
    digits = digits * 10 + (*c - '0');
    if (after >= 0) ++after;
  }
  if (count == 0) return std::nullopt;
  const float magnitude = static_cast<float>(digits) / kPowers[after < 0 ? 0 : after];
  return minus ? -magnitude : magnitude;
}

// The number part the caption pattern matched, with its sign ("-" or none), turned into a float.
CaptionWeight WeightOfDigits(const char* first, const char* last) {
  CaptionWeight out;
  out.status = CaptionWeight::Status::Ok;
  if (const std::optional<float> plain = PlainDecimal(first, last)) {
    out.value = *plain;
    return out;
  }
  out.status = CaptionWeight::Status::NotNumber;
  // from_chars parses straight to the nearest float, independent of the C locale.
  float parsed = 0;
  const auto res = std::from_chars(first, last, parsed);
  if (res.ec != std::errc() || res.ptr != last || !std::isfinite(parsed)) return out;
  out.status = CaptionWeight::Status::Ok;
  out.value = parsed;
  return out;
}

bool IsAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The caption read by hand when it is plain ASCII, as the pattern below reads it (for ASCII both
// take the same blanks and digits); nothing for any other caption. Every save reads its weight
// here, and the pattern's match costs more than the rest of reading the save's captions.
std::optional<CaptionWeight> PlainWeightCaption(const QString& caption) {
  char text[64];
  qsizetype n = 0;
  const qsizetype size = caption.size();
  const QChar* c = caption.constData();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t u = c[i].unicode();
    if (u >= 0x80 || n == qsizetype(sizeof text)) return std::nullopt;
    if (u == u'k' && i + 1 < size && c[i + 1] == u'g') {
      ++i;
      continue;
    }
    text[n++] = static_cast<char>(u);
  }
  qsizetype first = 0, last = n;
  while (first < last && IsAsciiBlank(text[first])) ++first;
  while (last > first && IsAsciiBlank(text[last - 1])) --last;
  CaptionWeight out;
  if (first == last) return out;
  out.status = CaptionWeight::Status::NotNumber;
  qsizetype i = first;
  const bool minus = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  while (i < last && IsAsciiBlank(text[i])) ++i;
  // The number goes where the sign or the blanks were, so its sign stands right before it.
  const qsizetype start = i;
  qsizetype before = 0, after = 0;
  for (; i < last && IsAsciiDigit(text[i]); ++i) ++before;
  if (i < last && text[i] == '.') {
    ++i;
    for (; i < last && IsAsciiDigit(text[i]); ++i) ++after;
  }
  if (before == 0 && after == 0) return out;
  if (i < last && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < last && (text[i] == '+' || text[i] == '-')) ++i;
    qsizetype exponent = 0;
    for (; i < last && IsAsciiDigit(text[i]); ++i) ++exponent;
    if (exponent == 0) return out;
  }
  if (i != last) return out;
  char* digits = text + start;
  if (minus) *--digits = '-';
  return WeightOfDigits(digits, text + last);
}

}  // namespace

CaptionWeight ParseWeightCaption(const QString& caption) {
  if (const std::optional<CaptionWeight> plain = PlainWeightCaption(caption)) return *plain;
  static const QRegularExpression number(
      QStringLiteral(R"(^([+-]?)\s*((?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)$)"));
  QString text = caption;
  text.remove(QStringLiteral("kg"), Qt::CaseSensitive);
  text = text.trimmed();
  CaptionWeight out;
  if (text.isEmpty()) return out;
  out.status = CaptionWeight::Status::NotNumber;
  const auto m = number.match(text);
  if (!m.hasMatch()) return out;
  const std::string digits =
      (m.captured(1) == QLatin1String("-") ? "-" : "") + m.captured(2).toStdString();
  return WeightOfDigits(digits.data(), digits.data() + digits.size());
}

bool IsWeightInRange(float weight) { return weight >= kMinRollWeight && weight <= kMaxRollWeight; }

QString RealKgText(float weight) { return FormatGeneralSingle(weight); }

QString NetKgText(float weight, const QString& comCode) {
  return FormatGeneralSingle(FNCalc_Weight(weight, comCode));
}

}  // namespace kt
