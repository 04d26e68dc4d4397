/*
 * Tests the shift clock rule and the two keypad rules. ShiftAt turns a clock time into a shift
 * label and a job date: the day shift runs from 07:40:00 through 18:40:59, every other time is
 * night, and a night time before 07:40 belongs to the day before. The cases at 07:39:59 and
 * 00:00:00 show that rollover, including month, leap-year and year ends. PasswordAfterKey and
 * RollCountAfterKey take the current text, the keypad block and a key number, and return the new
 * text.
 */
#include <gtest/gtest.h>

#include "rolls/KeypadRules.h"
#include "terminal/ShiftRule.h"

using namespace kt;

namespace {

QDateTime At(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

}  // namespace

// Each row pairs a clock time with the label, the stored job date and the spaced form shown on
// screen.
TEST(ShiftRule, BoundariesAndJobDates) {
  struct Case {
    const char* clock;
    const char* shift;
    const char* jobDate;
    const char* shown;
  } cases[] = {
      {"2024-03-05T07:39:59", "(Night)", "2024/03/04", "2024 / 03 / 04"},
      {"2024-03-05T07:40:00", "(Day)", "2024/03/05", "2024 / 03 / 05"},
      {"2024-03-05T12:30:00", "(Day)", "2024/03/05", "2024 / 03 / 05"},
      {"2024-03-05T18:40:59", "(Day)", "2024/03/05", "2024 / 03 / 05"},
      {"2024-03-05T18:41:00", "(Night)", "2024/03/05", "2024 / 03 / 05"},
      {"2024-03-05T23:59:59", "(Night)", "2024/03/05", "2024 / 03 / 05"},
      {"2024-03-06T00:00:00", "(Night)", "2024/03/05", "2024 / 03 / 05"},
      {"2024-03-01T03:00:00", "(Night)", "2024/02/29", "2024 / 02 / 29"},  // leap year
      {"2023-03-01T03:00:00", "(Night)", "2023/02/28", "2023 / 02 / 28"},
      {"2025-01-01T03:00:00", "(Night)", "2024/12/31", "2024 / 12 / 31"},
  };
  for (const Case& c : cases) {
    const ShiftLabels s = ShiftAt(At(c.clock));
    EXPECT_EQ(s.shift, QString::fromLatin1(c.shift)) << c.clock;
    EXPECT_EQ(s.jobDate, QString::fromLatin1(c.jobDate)) << c.clock;
    EXPECT_EQ(s.jobDate1, QString::fromLatin1(c.shown)) << c.clock;
  }
}

TEST(ShiftRule, DayGubunAndDateParsing) {
  EXPECT_EQ(DayGubunOf("(Day)"), "D");
  EXPECT_EQ(DayGubunOf("(Night)"), "N");
  // Only the exact text "(Day)" gives D, so a label without its brackets counts as night.
  EXPECT_EQ(DayGubunOf("Day"), "N");
  EXPECT_EQ(ParseQueryDate(" 2024/02/29 "), QDate(2024, 2, 29));
  // The date is trimmed, and only the slashed form parses.
  EXPECT_FALSE(ParseQueryDate("2024-02-29").isValid());
}

TEST(Keypad, PasswordKeys) {
  EXPECT_EQ(PasswordAfterKey("41", KeyBlock::Numeric, 2), "412");
  EXPECT_EQ(PasswordAfterKey(" 41 ", KeyBlock::Numeric, 7), "417");  // trimmed before typing
  EXPECT_EQ(PasswordAfterKey("abc", KeyBlock::Numeric, kNumericEraseKey), "ab");
  // Erase trims first, so "ab  " loses its b and leaves "a".
  EXPECT_EQ(PasswordAfterKey("ab  ", KeyBlock::Numeric, kNumericEraseKey), "a");
  EXPECT_EQ(PasswordAfterKey("", KeyBlock::Numeric, kNumericEraseKey), "");
  // Letter key 0 types A.
  EXPECT_EQ(PasswordAfterKey("41", KeyBlock::Letter, 0), "41A");
  EXPECT_EQ(PasswordAfterKey("41", KeyBlock::Letter, kLetterClearKey), "");
  EXPECT_EQ(PasswordAfterKey("1", KeyBlock::Numeric, 13), "1, ");
}

TEST(Keypad, RollCountKeys) {
  QString count;
  // Keys 1, 2 and then 13 build "1", "12" and then "12, ".
  for (int key : {1, 2, 13}) count = RollCountAfterKey(count, KeyBlock::Numeric, key);
  EXPECT_EQ(count, "12, ");
  EXPECT_EQ(RollCountAfterKey("12 ", KeyBlock::Numeric, kNumericEraseKey), "12");  // only trims
  // A letter key other than clear leaves the count unchanged.
  EXPECT_EQ(RollCountAfterKey("12", KeyBlock::Letter, 3), "12");
  EXPECT_EQ(RollCountAfterKey("12", KeyBlock::Letter, kLetterClearKey), "");
  // Numeric keys 10 and 11 type a minus sign and a point.
  EXPECT_EQ(RollCountAfterKey("", KeyBlock::Numeric, 10), "-");
  EXPECT_EQ(RollCountAfterKey("", KeyBlock::Numeric, 11), ".");
}
