#include "scale/StabilityIndicator.h"

namespace kt {

std::optional<ReadingStability> ScaleLineWatch::Feed(unsigned char byte) {
  if (byte == '\r') {
    const ReadingStability s = StabilityOfLine(line_);
    line_.clear();
    return s;
  }
  if (line_.size() < kKeep) line_.push_back(static_cast<char>(byte));
  return std::nullopt;
}

ScaleIndicator ScaleIndicatorFor(bool connected, std::optional<ReadingStability> last,
                                 qint64 msSinceLine) {
  // The home panel's status line is out of sight at the entry panel: without this the operator
  // would learn that the scale is gone only at SAVE.
  if (!connected) return {ScaleIndicator::Look::Lost, QStringLiteral("연결 해제  NOT CONNECTED")};
  if (msSinceLine > kScaleStaleMs) {
    const qint64 seconds = msSinceLine / 1000;
    return {ScaleIndicator::Look::Stale,
            QStringLiteral("%1초 수신 없음  no reading for %1 s").arg(seconds)};
  }
  if (!last) return {};
  switch (*last) {
    case ReadingStability::Stable:
      return {ScaleIndicator::Look::Stable, QStringLiteral("안정  STABLE")};
    case ReadingStability::Moving:
      return {ScaleIndicator::Look::Moving, QStringLiteral("변동  MOVING")};
    case ReadingStability::Unknown:
      break;
  }
  return {ScaleIndicator::Look::Plain, QStringLiteral("수신  RECEIVING")};
}

}  // namespace kt
