#pragma once
// The small indicator beside LBLWEIGHT: is the scale settled, still moving, or silent? It reads
// every line the scale sends, whatever LBLWEIGHT shows, and changes nothing of the weight or of
// the save; it only tells the operator when to press save.

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

#include "scale/ReadingStability.h"

namespace kt {

// Finds the scale's line ends in the bytes as they arrive, apart from the weight reading (which
// holds lines back and skips bursts).
class ScaleLineWatch {
 public:
  // The longest line start kept; the status sits in the first characters.
  static constexpr std::size_t kKeep = 32;

  // The stability of the line that `byte` ends (a carriage return); nothing otherwise.
  std::optional<ReadingStability> Feed(unsigned char byte);
  void Clear() { line_.clear(); }

 private:
  std::string line_;
};

// A line older than this is no longer "the scale's current state".
inline constexpr qint64 kScaleStaleMs = 3000;

struct ScaleIndicator {
  enum class Look { Hidden, Stable, Moving, Plain, Stale, Lost };
  Look look = Look::Hidden;
  QString text;
};

// `connected`: the port is open (closed: the Lost look, whatever came before). `last`: the latest
// line's stability, none when no line has come since the port opened. `msSinceLine`: how long ago
// that line (or the opening, without a line).
ScaleIndicator ScaleIndicatorFor(bool connected, std::optional<ReadingStability> last,
                                 qint64 msSinceLine);

}  // namespace kt
