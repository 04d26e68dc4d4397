/*
 * Reads the scale caption as a weight and checks it against the admitted range. It also gives the
 * stored and printed texts: the weight as weighed, and the booked weight from FNCalc_Weight.
 */
#include "rolls/BookedWeight.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

#include "base/NumberFormat.h"

namespace kt {

float FNCalc_Weight(float weight, const QString& comCode) {
  float x = weight;
  // For that company 20.0 kg becomes 20.05, which books as 20.1.
  if (comCode == kRaisedWeightCompany) x = static_cast<float>(static_cast<double>(weight) * 1.0025);
  // The 0.09 lifts a weight to the next tenth once it is a hundredth past one: 12.80 books 12.8,
  // 12.81 books 12.9. For 12.91 the double product is 129.99999…, and the float cast rounds it to
  // 130 before the floor, so 13.0 is booked.
  const float tenths = static_cast<float>((static_cast<double>(x) + 0.09) * 10.0);
  const float whole = std::floor(tenths);
  return static_cast<float>(static_cast<double>(whole) * 0.1);
}

CaptionWeight ParseWeightCaption(const QString& caption) {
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
  // from_chars parses straight to the nearest float, independent of the C locale.
  float value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A value out of float range, such as "1e40", gives NotNumber with the value left at 0.
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
    return out;
  out.status = CaptionWeight::Status::Ok;
  out.value = value;
  return out;
}

bool IsWeightInRange(float weight) { return weight >= kMinRollWeight && weight <= kMaxRollWeight; }

QString RealKgText(float weight) { return FormatGeneralSingle(weight); }

QString NetKgText(float weight, const QString& comCode) {
  return FormatGeneralSingle(FNCalc_Weight(weight, comCode));
}

}  // namespace kt
