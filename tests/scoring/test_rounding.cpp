// Decimal rounding: the values a scorer reads on paper, not the binary numbers behind them.
#include <gtest/gtest.h>

#include "scoring/Rounding.h"

namespace marvolt {
namespace {

TEST(Rounding, HalvesGoAwayFromZeroOnTheDecimalValue) {
  struct Case {
    double x;
    int k;
    double expected;
  } cases[] = {
      {2.675, 2, 2.68},     // binary 2.67499999... but the decimal is an exact half
      {1.005, 2, 1.01},
      {-2.675, 2, -2.68},
      {0.125, 2, 0.13},
      {1.00625, 4, 1.0063},
      {161.0 / 160.0, 4, 1.0063},  // one division: the nearest double to 1.00625
      {3591.00625, 4, 3591.0063},
      {2.5, 0, 3},
      {-2.5, 0, -3},
      {0.49999, 0, 0},
      {1.23449999, 4, 1.2345},
      {1.2344, 4, 1.2344},
      {0.00004, 4, 0},
      {0.00005, 4, 0.0001},
      {-0.00005, 4, -0.0001},
      {12345678.5, 0, 12345679},
      {0, 2, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfAway(c.x, c.k), c.expected) << c.x << " to " << c.k;
  EXPECT_EQ(RoundHalfAwaySingle(2.345f, 2), 2.35);  // the Single 2.345 is 2.34499990940...
  EXPECT_EQ(RoundHalfEven(2.5, 0), 2);
  EXPECT_EQ(RoundHalfEven(3.5, 0), 4);
  EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
}

TEST(Rounding, RoundFromHalfKeepsAValueAndItsComplementOnTheTop) {
  // Top 5, half 2.5: a last half goes up above the half top and down at or below it.
  EXPECT_EQ(RoundFromHalf(3.33335, 2.5), 3.3334);
  EXPECT_EQ(RoundFromHalf(1.66665, 2.5), 1.6666);
  EXPECT_EQ(RoundFromHalf(1.00005, 2.5), 1.0);
  EXPECT_EQ(RoundFromHalf(2.50005, 2.5), 2.5001);
  EXPECT_EQ(RoundFromHalf(2.5, 2.5), 2.5);
  EXPECT_EQ(RoundFromHalf(3.33336, 2.5), 3.3334);
  EXPECT_EQ(RoundFromHalf(1.66664, 2.5), 1.6666);
  // A Single is read as its own shortest text (and its result is kept as a Single again):
  // 3.33335f and 1.66665f keep their last half; 0.62f x 10 is the Single 6.2f already.
  EXPECT_EQ(static_cast<float>(RoundFromHalfSingle(3.33335f, 2.5)), 3.3334f);
  EXPECT_EQ(static_cast<float>(RoundFromHalfSingle(1.66665f, 2.5)), 1.6666f);
  EXPECT_EQ(static_cast<float>(RoundFromHalfSingle(0.62f * 10.0f, 5)), 6.2f);
  // Values on a top of 7, many with five-decimal ties: a value and its complement add up to 7.
  for (int i = 0; i <= 1400; ++i) {
    double v = i * 0.00505;
    double ns = RoundFromHalf(v, 3.5);
    double ew = RoundFromHalf(7 - ns, 3.5);
    EXPECT_EQ(RoundHalfAway(ns + ew, 4), 7.0) << v;
  }
}

TEST(Rounding, RatiosRoundExactly) {
  EXPECT_EQ(RoundRatioHalfEven(675, 4), 169);   // 168.75
  EXPECT_EQ(RoundRatioHalfEven(5, 2), 2);
  EXPECT_EQ(RoundRatioHalfEven(7, 2), 4);
  EXPECT_EQ(RoundRatioHalfEven(-5, 2), -2);
  EXPECT_EQ(RoundRatioHalfEven(-7, 2), -4);
  EXPECT_EQ(RoundRatioHalfAway(5, 2), 3);
  EXPECT_EQ(RoundRatioHalfAway(-5, 2), -3);
  EXPECT_EQ(RoundRatioHalfAway(-1, 2), -1);
  EXPECT_EQ(RoundRatioHalfAway(-4, 3), -1);
  EXPECT_EQ(RoundRatioHalfAway(5, -2), -3);
  EXPECT_EQ(FloorRatio(-201, 10), -21);
  EXPECT_EQ(FloorRatio(174, 10), 17);
  EXPECT_EQ(FloorRatio(-200, 10), -20);
}

}  // namespace
}  // namespace marvolt
