// The weight line rule on its own, and the bound on what it keeps compared with the rule taken
// literally (a line that grows without end) over many random streams.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scale/WeightLineReader.h"

using namespace kt;

namespace {

// The rule exactly as the terminal has always applied it, keeping every byte.
struct LiteralReader {
  // Every byte but the carriage return (13) joins the line, line feeds and NULs included, and the
  // line is cleared only when a reading is returned, so held text and text without "kg" keep
  // growing: this is the unbounded keeping the bounded reader is measured against.
  std::string line;
  std::optional<std::string> Feed(unsigned char b, std::size_t waiting, bool hold) {
    if (b != 13) {
      line.push_back(char(b));
      return std::nullopt;
    }
    // A carriage return with more than one byte still waiting is taken in but decides nothing; the
    // text stays and a later carriage return decides. For "1kg\r\n2kg\r" the first CR has five
    // bytes behind it, the line grows to "1kg\n2kg", and the last CR shows "1kg".
    if (waiting > 1) return std::nullopt;
    if (hold || line.find("kg") == std::string::npos) return std::nullopt;
    // Trim, cut just after the first "kg", then keep the last ten characters: "ST,GS,+  12.35kg"
    // is 16 long and gives "+  12.35kg".
    std::string t(TrimBlanks(line));
    t = t.substr(0, t.find("kg") + 2);
    if (t.size() > 10) t = t.substr(t.size() - 10);
    line.clear();
    // Trimmed again because the last ten characters can begin with blanks.
    return std::string(TrimBlanks(t));
  }
};

// Receive events over `stream`, arriving in chunks; each event reads until a reading is shown.
template <typename Reader>
std::vector<std::string> Replay(Reader& reader, const std::string& stream,
                                const std::vector<std::size_t>& chunks,
                                const std::vector<bool>& hold, std::size_t* maxKept = nullptr) {
  // Each pass of the loop is one receive event: the next chunk is added to what is waiting, bytes
  // are fed until a reading is shown, and the rest stays waiting for the next event. The loop runs
  // on while either the stream or the waiting bytes remain, and every event with bytes waiting
  // takes at least one, so it ends.
  std::vector<std::string> shown;
  std::string waiting;
  std::size_t pos = 0;
  for (std::size_t i = 0; pos < stream.size() || !waiting.empty(); ++i) {
    // Past the listed chunk sizes, all the rest of the stream arrives in one event; a chunk of
    // zero still makes an event over what is waiting.
    const std::size_t n = i < chunks.size() ? chunks[i] : stream.size();
    waiting += stream.substr(pos, n);
    pos += std::min(n, stream.size() - pos);
    // The hold pattern repeats by event index; an empty pattern never holds.
    const bool h = hold.empty() ? false : hold[i % hold.size()];
    std::size_t used = 0;
    while (used < waiting.size()) {
      const auto b = static_cast<unsigned char>(waiting[used++]);
      auto r = reader.Feed(b, waiting.size() - used, h);
      // The largest line seen between any two bytes, not only at the end, is what the bound is
      // checked on.
      if (maxKept) *maxKept = std::max(*maxKept, reader.line.size());
      if (r) {
        shown.push_back(*r);
        break;
      }
    }
    waiting.erase(0, used);
  }
  return shown;
}

// Gives WeightLineReader the same Feed shape and a line member that Replay can measure.
struct BoundedAdapter {
  WeightLineReader reader;
  std::string line;  // mirror of ScaleLine() for the size check
  std::optional<std::string> Feed(unsigned char b, std::size_t waiting, bool hold) {
    auto r = reader.Feed(b, waiting, hold);
    line = reader.ScaleLine();
    return r;
  }
};

}  // namespace

// Each case is one event on a fresh reader; consumed counts the bytes taken in before it stopped.
// The CR LF line stops after its CR at 17 and leaves the LF, while the held line shows nothing and
// so takes in all 18.
TEST(WeightLineReader, OneEventPerCase) {
  struct Case {
    const char* name;
    std::string waiting;  // the receive buffer at the event
    bool hold;
    std::optional<std::string> shown;
    std::size_t consumed;
  } cases[] = {
      {"CR LF line", "ST,GS,+  12.35kg\r\n", false, "+  12.35kg", 17},
      {"CR alone", "ST,US,-   0.05kg\r", false, "-   0.05kg", 17},
      {"held by SPUP", "ST,GS,+  12.35kg\r\n", true, std::nullopt, 18},
      {"burst defers", "1kg\r\n2kg\r", false, "1kg", 9},
      {"no unit", "ST,GS,+  12.35KG\r\n", false, std::nullopt, 18},
      {"kg alone", "kg\r", false, "kg", 3},
      {"blank only", "   kg   \r", false, "kg", 9},
      {"tab kept", "\t5kg\r", false, "\t5kg", 5},
      {"NUL bytes",
       std::string("\0\0"
                   "3kg\r",
                   6),
       false,
       std::string("\0\0"
                   "3kg",
                   5),
       6},
      {"empty", "", false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    WeightLineReader r;
    const auto step = r.HandleEvent(c.waiting, c.hold);
    EXPECT_EQ(step.reading, c.shown) << c.name;
    EXPECT_EQ(step.consumed, c.consumed) << c.name;
  }
}

// The first event is held, so its text is kept; the second appends "\nnoise" and its CR cuts at
// the first "kg", giving the held weight and clearing the line.
TEST(WeightLineReader, HeldTextIsShownThroughItsFirstKg) {
  WeightLineReader r;
  EXPECT_FALSE(r.HandleEvent("ST,GS,+  12.35kg\r", true).reading);
  // Any later carriage return shows it, even one ending a line without a weight.
  EXPECT_EQ(r.HandleEvent("\nnoise\r", false).reading, "+  12.35kg");
  EXPECT_TRUE(r.ScaleLine().empty());
  EXPECT_EQ(r.HandleEvent("ST,GS,+  20.00kg\r", false).reading, "+  20.00kg");
}

TEST(WeightLineReader, BoundedLikeTheLiteralRuleOverRandomStreams) {
  // A fixed seed makes a failing round repeat the same stream.
  std::mt19937 rng(20240517);
  const char* alphabet[] = {"k", "g",   "kg", "\r",     "\r\n",   " ",  "+",  "-",
                            "1", "2.5", "\n", "ST,GS,", "US,GS,", "KG", "\0", "\xff"};
  for (int round = 0; round < 3000; ++round) {
    std::string stream;
    const int pieces = std::uniform_int_distribution<int>(0, 120)(rng);
    for (int i = 0; i < pieces; ++i) {
      const char* p = alphabet[rng() % std::size(alphabet)];
      // The "\0" entry is an empty C string, so a single NUL byte is appended in its place.
      stream += *p ? std::string(p) : std::string(1, '\0');
    }
    // Every fiftieth round adds a 10,000-byte run without a unit before a line that ends in "kg",
    // far past what the bounded reader may keep.
    if (round % 50 == 0) stream += std::string(10000, char('a' + round % 26)) + "9kg\r";
    std::vector<std::size_t> chunks;
    // Sixty-four events take 0 to 24 bytes each; whatever is left arrives in the event after them.
    for (int i = 0; i < 64; ++i) chunks.push_back(std::uniform_int_distribution<int>(0, 24)(rng));
    std::vector<bool> hold;
    for (int i = 0; i < 5; ++i) hold.push_back(rng() % 3 == 0);

    LiteralReader literal;
    BoundedAdapter bounded;
    std::size_t maxKept = 0;
    const auto expected = Replay(literal, stream, chunks, hold);
    const auto actual = Replay(bounded, stream, chunks, hold, &maxKept);
    // The bounded reader must show exactly the literal rule's readings while keeping no more than
    // kKeepWithoutUnit bytes.
    ASSERT_EQ(actual, expected) << "round " << round;
    ASSERT_LE(maxKept, WeightLineReader::kKeepWithoutUnit) << "round " << round;
  }
}
