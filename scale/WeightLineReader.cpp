#include "scale/WeightLineReader.h"

namespace kt {

namespace {
constexpr unsigned char kCarriageReturn = 13;
constexpr std::string_view kUnit = "kg";
constexpr std::size_t kReadingWidth = 10;
}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string WeightReadingOf(std::string_view scaleLine) {
  std::string_view line = TrimBlanks(scaleLine);
  const auto unit = line.find(kUnit);
  if (unit == std::string_view::npos) return {};
  line = line.substr(0, unit + kUnit.size());
  if (line.size() > kReadingWidth) line = line.substr(line.size() - kReadingWidth);
  return std::string(TrimBlanks(line));
}

void WeightLineReader::Clear() {
  line_.clear();
  hasUnit_ = false;
}

std::optional<std::string> WeightLineReader::Feed(unsigned char byte, std::size_t stillWaiting,
                                                  bool holdReadings) {
  if (byte != kCarriageReturn) {
    // Once "kg" is in, everything after it is cut off when the reading is shown: dropping it
    // here keeps the line bounded however long the scale goes without a shown reading.
    if (hasUnit_) return std::nullopt;
    line_.push_back(static_cast<char>(byte));
    if (line_.size() > kKeepWithoutUnit) line_.erase(0, line_.size() - kKeepWithoutUnit);
    // Appending stops at the first "kg", so it can only be at the end.
    hasUnit_ = line_.size() >= kUnit.size() &&
               std::string_view(line_).substr(line_.size() - kUnit.size()) == kUnit;
    return std::nullopt;
  }
  // A carriage return with more than one byte behind it belongs to a burst: the reading waits
  // for a later carriage return, so the line keeps growing instead.
  if (stillWaiting > 1) return std::nullopt;
  if (holdReadings || !hasUnit_) return std::nullopt;
  std::string reading = WeightReadingOf(line_);
  lastStability_ = StabilityOfLine(line_);
  Clear();
  return reading;
}

WeightLineReader::Step WeightLineReader::HandleEvent(std::string_view waiting, bool holdReadings) {
  Step step;
  while (step.consumed < waiting.size()) {
    const auto byte = static_cast<unsigned char>(waiting[step.consumed]);
    ++step.consumed;
    step.reading = Feed(byte, waiting.size() - step.consumed, holdReadings);
    if (step.reading) break;
  }
  return step;
}

}  // namespace kt
