/*
 * Checks that kt's number texts and parsing follow fixed rules whatever the C locale. Each test
 * runs a table of inputs through one function and streams the input on failure, so the failing row
 * is named.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "base/NumberFormat.h"

namespace kt {
namespace {

// Doubles switch to exponent form below 1E-04 and from 1E+15, negative zero prints as 0, and 0.1 +
// 0.2 shows as 0.3.
TEST(NumberFormat, GeneralFormatOfDoubles) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {13.0, "13"},
      {-3.5, "-3.5"},
      {0.5, "0.5"},
      {12.5 - 10.25, "2.25"},
      {0.1 + 0.2, "0.3"},
      {1234567.891, "1234567.891"},
      {-0.25, "-0.25"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatGeneral(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Singles keep seven significant digits, so 12345678 becomes 1.234568E+07 and 1/3 becomes
// 0.3333333.
TEST(NumberFormat, GeneralFormatOfSingles) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {40.0f, "40"},
      {13.0f, "13"},
      {12.91f, "12.91"},
      {12.4f, "12.4"},
      {12.35f, "12.35"},
      {20.1f, "20.1"},
      {0.0f, "0"},
      {-1.5f, "-1.5"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {1.0f / 3.0f, "0.3333333"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatGeneralSingle(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(NumberFormat, FixedTwoDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.00"},         {12.0, "12.00"},           {12.345, "12.35"},
      {2.675, "2.68"},       {1.005, "1.01"},           {-12.5, "-12.50"},
      {-0.125, "-0.13"},     {-0.001, "0.00"},          {0.004, "0.00"},
      {0.005, "0.01"},       {99.995, "100.00"},        {1234567.891, "1234567.89"},
      {10.1 - 10.0, "0.10"}, {0.3 - 0.1 - 0.2, "0.00"}, {1e-300, "0.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFixed2(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(NumberFormat, ParsesServerNumbersOnly) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"12", true, 12},   {" -3.25 ", true, -3.25},  {".5", true, 0.5}, {"12.", true, 12},
      {"+7", true, 7},    {"1.5E-05", true, 1.5e-5}, {"0", true, 0},    {"", false, 0},
      {"  ", false, 0},   {"abc", false, 0},         {"1,5", false, 0}, {"12kg", false, 0},
      {"- 3", false, 0},  {"inf", false, 0},         {"nan", false, 0}, {"1.2.3", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    // The -999 start shows that a rejected text leaves the output untouched.
    double v = -999;
    EXPECT_EQ(ParseNumber(QString::fromLatin1(c.text), &v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -999) << c.text;
  }
}

// Qt sets the C locale from the environment; a comma locale must not change the texts.
TEST(NumberFormat, IndependentOfTheCLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  // A failed setlocale changes nothing, so skipping needs no restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no comma locale installed";
  double v = 0;
  EXPECT_EQ(FormatGeneral(-3.5), QStringLiteral("-3.5"));
  EXPECT_EQ(FormatGeneralSingle(12.91f), QStringLiteral("12.91"));
  EXPECT_EQ(FormatFixed2(12.345), QStringLiteral("12.35"));
  EXPECT_TRUE(ParseNumber(QStringLiteral("12.5"), &v));
  EXPECT_EQ(v, 12.5);
  // Restores the saved locale so later tests start under the one they began with.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace kt
