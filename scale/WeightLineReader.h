#pragma once
// The scale's weight lines, byte by byte, without the port: the reading rule on its own so that
// it can be replayed, fuzzed and measured apart from QSerialPort.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "scale/ReadingStability.h"

namespace kt {

class WeightLineReader {
 public:
  // Longest text kept while no "kg" has arrived. A reading uses at most the ten characters that
  // end with the first "kg", so keeping more would change nothing shown.
  static constexpr std::size_t kKeepWithoutUnit = 16;

  // One byte just read from the port. `stillWaiting` is the number of bytes left in the receive
  // buffer after it; `holdReadings` is true while a saved roll is open (SPUP visible). Returns the
  // text for LBLWEIGHT when this byte shows a reading; the caller then stops reading until its
  // next receive event.
  std::optional<std::string> Feed(unsigned char byte, std::size_t stillWaiting, bool holdReadings);

  struct Step {
    std::size_t consumed = 0;            // bytes taken from the front of `waiting`
    std::optional<std::string> reading;  // set when the last consumed byte showed one
  };
  // One receive event over `waiting`, the bytes in the receive buffer: reads until a reading is
  // shown or nothing is left.
  Step HandleEvent(std::string_view waiting, bool holdReadings);

  // The characters received since the last reading shown (carriage returns never stored), as far
  // as they can still matter to a reading.
  const std::string& ScaleLine() const { return line_; }
  // Whether the line of the last reading shown carried the scale's stable mark.
  ReadingStability LastStability() const { return lastStability_; }
  void Clear();

 private:
  std::string line_;
  ReadingStability lastStability_ = ReadingStability::Unknown;
  bool hasUnit_ = false;  // line_ holds "kg": later bytes cannot change the reading
};

// The reading shown for a line holding "kg": the last ten characters up to and including the
// first "kg", blanks trimmed at both ends.
std::string WeightReadingOf(std::string_view scaleLine);

// Blanks (spaces only; tabs and line feeds stay) trimmed at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace kt
