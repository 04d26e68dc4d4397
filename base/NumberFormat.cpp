#include "base/NumberFormat.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

namespace kt {

namespace {

// std::to_chars never looks at the C locale, unlike printf, which Qt's setlocale would affect.
template <typename T>
QString GeneralText(T value, int digits) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
  if (value == 0) return QStringLiteral("0");  // also -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  QString text = QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
  text.replace(QLatin1Char('e'), QLatin1Char('E'));
  return text;
}

// Adds one to a string of decimal digits.
void IncrementDigits(std::string& digits) {
  for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

QString FormatGeneral(double value) { return GeneralText(value, 15); }

QString FormatGeneralSingle(float value) { return GeneralText(value, 7); }

QString FormatFixed2(double value) {
  if (!std::isfinite(value)) return GeneralText(value, 15);
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  std::string hundredths;  // |value| × 100, rounded, as decimal digits
  if (magnitude == 0) {
    hundredths = "0";
  } else {
    // "d.dddddddddddddde±XX": the 15 significant digits the general format would show.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const int keep = exponent + 3;  // digits left of the rounding point (value × 100)
    if (keep < 0) {
      hundredths = "0";
    } else {
      if (keep > static_cast<int>(digits.size())) digits.append(keep - digits.size(), '0');
      const bool roundUp = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
      hundredths = digits.substr(0, keep);
      if (hundredths.empty()) hundredths = "0";
      if (roundUp) IncrementDigits(hundredths);
    }
  }
  while (hundredths.size() < 3) hundredths.insert(hundredths.begin(), '0');
  const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
  std::string text =
      hundredths.substr(0, hundredths.size() - 2) + "." + hundredths.substr(hundredths.size() - 2);
  if (negative && !zero) text.insert(text.begin(), '-');
  return QString::fromLatin1(text.c_str());
}

bool ParseNumber(const QString& text, double* value) {
  // Plain digits (a count read back, a code) are taken by hand: up to fifteen digits are a double
  // exactly, the one from_chars finds.
  if (const qsizetype n = text.size(); n >= 1 && n <= 15) {
    long long whole = 0;
    qsizetype i = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
      whole = whole * 10 + (text[i].unicode() - u'0');
    if (i == n) {
      *value = static_cast<double>(whole);
      return true;
    }
  }
  static const QRegularExpression number(
      QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
  const QString t = text.trimmed();
  if (!number.match(t).hasMatch()) return false;
  std::string s = t.toStdString();
  if (s[0] == '+') s.erase(0, 1);
  double parsed = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), parsed);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  *value = parsed;
  return true;
}

}  // namespace kt
