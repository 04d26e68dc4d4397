#pragma once
// The weight the plant books for a roll, worked out from the scale weight. The single-precision
// steps are deliberate: they decide the result at tenth boundaries (12.91 kg books 13.0).

#include <QString>

namespace kt {

// The company whose rolls are booked 0.25 % heavier.
inline const QString kRaisedWeightCompany = QStringLiteral("0002");

// Booked weight: raised by 0.25 % for company "0002" (exact, untrimmed match), then
// floor(10·x + 0.9) / 10 with the single-precision roundings in between.
float FNCalc_Weight(float weight, const QString& comCode);

// The scale weight caption turned into a weight.
struct CaptionWeight {
  enum class Status { Ok, Empty, NotNumber };
  Status status = Status::Empty;
  float value = 0;  // 0 when empty or not a number
  bool ok() const { return status == Status::Ok; }
};

// Every "kg" (case-sensitive) is removed; what is left, trimmed, may carry a sign with blanks
// between it and the digits ("+  12.35kg", "- 3.5kg"). An empty caption gives Empty (weight 0),
// anything that is not a number gives NotNumber.
CaptionWeight ParseWeightCaption(const QString& caption);

// The save admits 1.0 to 40.0 kg, both included.
inline constexpr float kMinRollWeight = 1.0f;
inline constexpr float kMaxRollWeight = 40.0f;
bool IsWeightInRange(float weight);

// The texts written as REAL_KG and WEIGHT and printed on the label.
QString RealKgText(float weight);
QString NetKgText(float weight, const QString& comCode);

}  // namespace kt
