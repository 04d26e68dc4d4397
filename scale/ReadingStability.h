#pragma once
// Whether the scale had settled when it printed a reading, and whether a roll may be booked on
// it. Industrial scales lead each line with a status field: "ST" when the load has settled, "US"
// while it is still moving; a scale that prints the weight alone says neither.

#include <string_view>

namespace kt {

enum class ReadingStability { Unknown, Stable, Moving };

// The status field at the start of a weight line (line feeds and blanks before it skipped).
ReadingStability StabilityOfLine(std::string_view line);

// The site setting `[scale] require_stable`: when on (the default), a reading the scale marked as
// moving may not be booked; a scale that never sends the mark books as it always did. When off,
// any reading may, as the terminal once took whatever line arrived.
bool ReadingMayBeBooked(ReadingStability latest, bool requireStable);

}  // namespace kt
