// The shortest digits of a double or a float: the edges of the range and values whose rounding is
// easily got wrong (FloatingTextTest.cpp proves them shortest, and read back, over the whole range).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/dataset/values/ShortestDigits.h"

namespace vora {
namespace {

TEST(ShortestDigits, KnownValues) {
  struct Case {
    double value;
    const char* digits;
    int exponent;
    bool negative;
  };
  const Case cases[] = {
      {0.0, "0", 0, false},
      {-0.0, "0", 0, true},
      {0.1, "1", -1, false},
      {1.005, "1005", 0, false},
      {-2.675, "2675", 0, true},
      {6.25e20, "625", 20, false},
      {1e23, "1", 23, false},
      {9007199254740993.0, "9007199254740992", 15, false},  // 2^53 + 1 is 2^53 as a double
      // Below a power of two: 16 digits, of which the last is not the nearest one (…062 reads back
      // as the double below); the nearest digits at each count gave 17 ("59604644775390625").
      {std::ldexp(1.0, -24), "5960464477539063", -8, false},
      // 1.86877567697805095...e196, the largest double below 2^652: the Windows runtime's printf on
      // the x87 unit rounds its 16 digits down, so the old reading took 17 ("18687756769780510").
      {std::nextafter(std::ldexp(1.0, 652), 0.0), "1868775676978051", 196, false},
      {5e-324, "5", -324, false},  // the smallest double
      {2.2250738585072014e-308, "22250738585072014", -308, false},
      {std::numeric_limits<double>::max(), "17976931348623157", 308, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    const ShortestDigits number = ShortestDigitsOf(c.value);
    EXPECT_EQ(number.digits, c.digits);
    EXPECT_EQ(number.exponent, c.exponent);
    EXPECT_EQ(number.negative, c.negative);
  }
}

TEST(ShortestDigits, OfFloatsKnownValues) {
  struct Case {
    float value;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {0.1f, "1", -1},  // 0.100000001490116…, which as a double would print 17 digits
      {16777216.0f, "16777216", 7},
      {std::ldexp(1.0f, -24), "59604645", -8},
      {std::numeric_limits<float>::denorm_min(), "1", -45},
      {std::numeric_limits<float>::max(), "34028235", 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    const ShortestDigits number = ShortestDigitsOf(c.value);
    EXPECT_EQ(number.digits, c.digits);
    EXPECT_EQ(number.exponent, c.exponent);
  }
}

}  // namespace
}  // namespace vora
