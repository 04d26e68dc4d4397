// The scale's own word on its weight, line by line, and what the indicator beside LBLWEIGHT makes
// of it: a line's status survives the line feed left over from the line before and a line cut to
// pieces by the port; silence shows only after more than three seconds.

#include <gtest/gtest.h>

#include <string>

#include "scale/StabilityIndicator.h"
#include "support/QStringPrinter.h"

using namespace kt;

TEST(StabilityIndicator, StatusOfEachLine) {
  const struct {
    const char* bytes;
    ReadingStability stability;
  } cases[] = {
      {"ST,GS,+  12.35kg\r", ReadingStability::Stable},
      {"\nUS,GS,+   9.90kg\r", ReadingStability::Moving},  // LF of the line before
      {"  ST,NT,+   0.00kg\r", ReadingStability::Stable},
      {"   7.50kg\r", ReadingStability::Unknown},         // a scale that prints the weight alone
      {"OL,GS,+  99.99kg\r", ReadingStability::Unknown},  // overload: neither settled nor moving
      {"S\r", ReadingStability::Unknown},
      {"\r", ReadingStability::Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    ScaleLineWatch watch;
    std::optional<ReadingStability> seen;
    for (const char* p = c.bytes; *p; ++p) {
      const auto line = watch.Feed(static_cast<unsigned char>(*p));
      EXPECT_EQ(line.has_value(), *p == '\r');
      if (line) seen = line;
    }
    EXPECT_EQ(seen, c.stability);
  }
  // A long line keeps its start; the next line starts afresh.
  ScaleLineWatch watch;
  for (char c : std::string("US,GS,") + std::string(200, 'x'))
    watch.Feed(static_cast<unsigned char>(c));
  EXPECT_EQ(watch.Feed('\r'), ReadingStability::Moving);
  for (char c : std::string("ST,GS,+1kg")) watch.Feed(static_cast<unsigned char>(c));
  EXPECT_EQ(watch.Feed('\r'), ReadingStability::Stable);
}

TEST(StabilityIndicator, IndicatorShows) {
  using Look = ScaleIndicator::Look;
  const struct {
    bool connected;
    std::optional<ReadingStability> last;
    qint64 ms;
    Look look;
    const char* text;
  } cases[] = {
      // Out of sight of the home panel's status line, the entry panel says so beside the weight.
      {false, ReadingStability::Stable, 0, Look::Lost, "연결 해제  NOT CONNECTED"},
      {false, std::nullopt, 0, Look::Lost, "연결 해제  NOT CONNECTED"},
      {true, std::nullopt, 1000, Look::Hidden, ""},  // just opened, nothing heard yet
      {true, ReadingStability::Stable, 3000, Look::Stable, "안정  STABLE"},
      {true, ReadingStability::Moving, 0, Look::Moving, "변동  MOVING"},
      {true, ReadingStability::Unknown, 200, Look::Plain, "수신  RECEIVING"},
      {true, ReadingStability::Stable, 3001, Look::Stale, "3초 수신 없음  no reading for 3 s"},
      {true, std::nullopt, 12500, Look::Stale, "12초 수신 없음  no reading for 12 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    const ScaleIndicator shown = ScaleIndicatorFor(c.connected, c.last, c.ms);
    EXPECT_EQ(shown.look, c.look);
    EXPECT_EQ(shown.text, QString::fromUtf8(c.text));
  }
}
