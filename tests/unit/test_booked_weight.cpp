#include <gtest/gtest.h>

#include <cmath>

#include "rolls/BookedWeight.h"

namespace kt {
namespace {

// The plant's table of worked examples: scale weight → booked weight for any other company and
// for company "0002", and the texts written as WEIGHT.
TEST(BookedWeight, WorkedExamples) {
  const struct {
    float scale;
    const char* other;
    const char* raised;
  } cases[] = {
      {1.0f, "1", "1"},         {0.99f, "1", "1"},         {10.0f, "10", "10.1"},
      {12.30f, "12.3", "12.4"}, {12.309f, "12.3", "12.4"}, {12.31f, "12.4", "12.4"},
      {12.39f, "12.4", "12.5"}, {12.91f, "13", "13"},      {15.001f, "15", "15.1"},
      {20.0f, "20", "20.1"},    {40.0f, "40", "40.1"},     {12.35f, "12.4", "12.4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NetKgText(c.scale, QStringLiteral("0001")), QString::fromLatin1(c.other)) << c.scale;
    EXPECT_EQ(NetKgText(c.scale, QString()), QString::fromLatin1(c.other)) << c.scale;
    EXPECT_EQ(NetKgText(c.scale, QStringLiteral("0002")), QString::fromLatin1(c.raised)) << c.scale;
    // The booked weight is a whole number of tenths held in single precision.
    const float booked = FNCalc_Weight(c.scale, QStringLiteral("0002"));
    EXPECT_EQ(booked, static_cast<float>(std::round(booked * 10.0) * 0.1)) << c.scale;
  }
}

TEST(BookedWeight, SinglePrecisionDecidesTheTenth) {
  // In double precision 12.91 would book 12.9; the single-precision step makes it 13.0.
  EXPECT_EQ(FNCalc_Weight(12.91f, QStringLiteral("0001")), 13.0f);
  // The company match is exact: blanks or another case are not company "0002".
  EXPECT_EQ(FNCalc_Weight(10.0f, QStringLiteral(" 0002")), 10.0f);
  EXPECT_EQ(FNCalc_Weight(10.0f, QStringLiteral("0002 ")), 10.0f);
  EXPECT_EQ(RealKgText(20.00f), QStringLiteral("20"));
  EXPECT_EQ(RealKgText(12.35f), QStringLiteral("12.35"));
}

TEST(BookedWeight, WeightCaption) {
  using S = CaptionWeight::Status;
  const struct {
    const char* caption;
    S status;
    float value;
  } cases[] = {
      {"12.35kg", S::Ok, 12.35f},  {"+  12.35kg", S::Ok, 12.35f},
      {"-  3.5kg", S::Ok, -3.5f},  {"  040.00kg ", S::Ok, 40.0f},
      {"1.0", S::Ok, 1.0f},        {"12kgkg", S::Ok, 12.0f},
      {"0.0", S::Ok, 0.0f},        {"", S::Empty, 0},
      {"kg", S::Empty, 0},         {"   kg  ", S::Empty, 0},
      {"12.3KG", S::NotNumber, 0}, {"ST,GS", S::NotNumber, 0},
      {"1 2kg", S::NotNumber, 0},  {"12,5kg", S::NotNumber, 0},
      {"+-3kg", S::NotNumber, 0},  {"1e99kg", S::NotNumber, 0},
  };
  for (const auto& c : cases) {
    const CaptionWeight w = ParseWeightCaption(QString::fromLatin1(c.caption));
    EXPECT_EQ(w.status, c.status) << c.caption;
    EXPECT_EQ(w.value, c.value) << c.caption;
  }
}

TEST(BookedWeight, AdmittedRange) {
  const struct {
    const char* caption;
    bool admitted;
  } cases[] = {
      {"1.0kg", true},   {"40.0kg", true},   {"25.5kg", true}, {"0.9kg", false},
      {"40.1kg", false}, {"40.01kg", false}, {"0.0", false},   {"-5kg", false},
  };
  for (const auto& c : cases) {
    const CaptionWeight w = ParseWeightCaption(QString::fromLatin1(c.caption));
    ASSERT_TRUE(w.ok()) << c.caption;
    EXPECT_EQ(IsWeightInRange(w.value), c.admitted) << c.caption;
  }
}

}  // namespace
}  // namespace kt
