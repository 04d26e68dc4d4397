#pragma once
// Whether the scale had settled when it printed a reading, and whether a roll may be booked on
// it. Industrial scales lead each line with a status field: "ST" when the load has settled, "US"
// while it is still moving; a scale that prints the weight alone says neither.

#include <string_view>

namespace kt {

enum class ReadingStability { Unknown, Stable, Moving };

// The status field at the start of a weight line (line feeds and blanks before it skipped).
ReadingStability StabilityOfLine(std::string_view line);

// The site setting `[scale] require_stable`: when on, only a reading the scale marked stable may
// be booked (a scale without a status field can then book nothing); when off, any reading may,
// as the terminal has always taken whatever line arrived.
bool ReadingMayBeBooked(ReadingStability latest, bool requireStable);

}  // namespace kt
