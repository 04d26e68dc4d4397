/*
 * Reads a scale line's leading status and decides whether a reading may be booked.
 */
#include "scale/ReadingStability.h"

namespace kt {

ReadingStability StabilityOfLine(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= ' ') ++start;
  // substr clips at the end, so a line with fewer than two characters after its blanks gives
  // Unknown.
  const std::string_view status = line.substr(start, 2);
  if (status == "ST") return ReadingStability::Stable;
  if (status == "US") return ReadingStability::Moving;
  return ReadingStability::Unknown;
}

bool ReadingMayBeBooked(ReadingStability latest, bool requireStable) {
  // Only Moving is refused; Unknown and Stable always pass.
  return !requireStable || latest != ReadingStability::Moving;
}

}  // namespace kt
