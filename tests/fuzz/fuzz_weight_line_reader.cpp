// libFuzzer target for the weight line reader: any byte stream, cut into receive events of any
// size, with SPUP shown or hidden at random, must keep the kept line bounded and every reading
// within ten characters ending with "kg". Built by scripts/fuzz-scale.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scale/WeightLineReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // First byte: how the stream is cut into events and when readings are held.
  const std::uint8_t shape = data[0];
  std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  kt::WeightLineReader reader;
  std::string_view waiting;
  std::size_t pos = 0, event = 0;
  while (pos < stream.size() || !waiting.empty()) {
    const std::size_t chunk = 1 + ((shape & 15) * (event + 1)) % 37;
    const std::size_t take = std::min(chunk, stream.size() - pos);
    waiting = stream.substr(pos - waiting.size(), waiting.size() + take);
    pos += take;
    const bool hold = (shape >> 4) & (1u << (event % 4));
    const auto step = reader.HandleEvent(waiting, hold);
    if (step.reading) {
      const std::string& r = *step.reading;
      if (r.size() > 10 || r.size() < 2 || r.compare(r.size() - 2, 2, "kg") != 0) std::abort();
      if (!r.empty() && (r.front() == ' ')) std::abort();
    }
    if (reader.ScaleLine().size() > kt::WeightLineReader::kKeepWithoutUnit) std::abort();
    waiting.remove_prefix(step.consumed);
    ++event;
  }
  return 0;
}
