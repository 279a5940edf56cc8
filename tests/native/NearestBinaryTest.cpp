// The nearest double and float of a decimal number, judged by fast_float (a library made for exactly
// this, too large for the gate) where the rounding is hardest: exactly halfway between two
// neighbours and a hair either side of it, for random values, every power of two, subnormals and
// the ends of the range; with hundreds of digits; and for random digits at any exponent. Built
// natively only, where the halfway points' exact decimal expansions come from glibc's printf of an
// 80-bit long double, which holds them exactly.
#include <fast_float/fast_float.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "platform/dataset/values/NearestBinary.h"

namespace vora {
namespace {

static_assert(LDBL_MANT_DIG >= 64, "the halfway points of doubles need 54 bits and the range of doubles");

// A decimal number written as "[-]d.ddd…e±x", split into its digits and their exponent.
struct Written {
  bool negative;
  std::string digits;
  int64_t exponent;
};

Written Split(const std::string& text) {
  Written w{text[0] == '-', {}, 0};
  const size_t e = text.find('e');
  std::string mantissa = text.substr(w.negative ? 1 : 0, e - (w.negative ? 1 : 0));
  const size_t point = mantissa.find('.');
  int64_t places = 0;
  if (point != std::string::npos) {
    places = static_cast<int64_t>(mantissa.size() - point - 1);
    mantissa.erase(point, 1);
  }
  w.digits = mantissa;
  w.exponent = (e == std::string::npos ? 0 : std::stoll(text.substr(e + 1))) - places;
  return w;
}

template <typename T>
T Judge(const std::string& text) {
  T value{};
  const auto answer = fast_float::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(answer.ptr, text.data() + text.size()) << text;
  return value;
}

template <typename T>
auto Bits(T value) {
  std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t> bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class NearestBinaryTest : public ::testing::Test {
 protected:
  // Both types' nearest values of the text agree with the judge's.
  void Expect(const std::string& text) {
    const Written w = Split(text);
    const DecimalNumber number{w.negative, w.digits, w.exponent};
    ASSERT_EQ(Bits(NearestDouble(number)), Bits(Judge<double>(text))) << "double of " << text.substr(0, 80);
    ASSERT_EQ(Bits(NearestFloat(number)), Bits(Judge<float>(text))) << "float of " << text.substr(0, 80);
    ++checked_;
  }

  // The halfway point, exactly; a hair above it (a 1 some digits further on); a hair below it (its
  // last digit one less, followed by nines).
  void ExpectAroundHalfway(long double halfway) {
    char text[20000];
    std::snprintf(text, sizeof text, "%.16500Le", halfway);
    std::string written = text;
    const size_t e = written.find('e');
    std::string mantissa = written.substr(0, e);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    const std::string exponent = written.substr(e);
    ASSERT_NO_FATAL_FAILURE(Expect(mantissa + exponent));
    ASSERT_NO_FATAL_FAILURE(Expect(mantissa + "0000001" + exponent));
    std::string below = mantissa;
    size_t at = below.size() - 1;
    for (; below[at] == '0' || below[at] == '.'; --at)
      if (below[at] == '0') below[at] = '9';
    --below[at];
    ASSERT_NO_FATAL_FAILURE(Expect(below + "999999" + exponent));
  }

  template <typename T>
  void ExpectAroundBothHalfways(T value) {
    if (!std::isfinite(value)) return;
    const T up = std::nextafter(value, static_cast<T>(INFINITY));
    const T down = std::nextafter(value, static_cast<T>(0));
    if (std::isfinite(up)) {
      ASSERT_NO_FATAL_FAILURE(ExpectAroundHalfway((static_cast<long double>(value) + up) / 2));
    }
    if (value != 0) {
      ASSERT_NO_FATAL_FAILURE(ExpectAroundHalfway((static_cast<long double>(value) + down) / 2));
    }
  }

  int checked_ = 0;
};

TEST_F(NearestBinaryTest, AroundHalfwayPointsOfEveryPowerOfTwoAndRandomValues) {
  for (int power = -1074; power <= 1023; ++power)
    ASSERT_NO_FATAL_FAILURE(ExpectAroundBothHalfways(std::ldexp(1.0, power)));
  for (int power = -149; power <= 127; ++power)
    ASSERT_NO_FATAL_FAILURE(ExpectAroundBothHalfways(std::ldexp(1.0f, power)));
  // The largest finite values: their halfway point above rounds to an infinity.
  ASSERT_NO_FATAL_FAILURE(ExpectAroundBothHalfways(DBL_MAX));
  ASSERT_NO_FATAL_FAILURE(ExpectAroundBothHalfways(FLT_MAX));
  std::mt19937_64 random(1858);
  for (int i = 0; i < 600; ++i) {
    const uint64_t bits = random();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    ASSERT_NO_FATAL_FAILURE(ExpectAroundBothHalfways(std::fabs(any)));
    const auto small_bits = static_cast<uint32_t>(bits);
    float small;
    std::memcpy(&small, &small_bits, sizeof small);
    ASSERT_NO_FATAL_FAILURE(ExpectAroundBothHalfways(std::fabs(small)));
    // Subnormals of both types.
    ASSERT_NO_FATAL_FAILURE(ExpectAroundBothHalfways(std::ldexp(static_cast<double>(bits >> 12), -1074)));
    ASSERT_NO_FATAL_FAILURE(ExpectAroundBothHalfways(std::ldexp(static_cast<float>(bits >> 41), -149)));
  }
  EXPECT_GT(checked_, 25000);
}

TEST_F(NearestBinaryTest, RandomDigitsAtAnyExponent) {
  std::mt19937_64 random(1970);
  for (int i = 0; i < 50000; ++i) {
    const size_t count = 1 + random() % (i % 10 == 0 ? 900 : 25);
    std::string digits;
    for (size_t k = 0; k < count; ++k) digits += static_cast<char>('0' + random() % 10);
    const int64_t exponent = static_cast<int64_t>(random() % 800) - 400 - static_cast<int64_t>(count / 2);
    ASSERT_NO_FATAL_FAILURE(Expect((random() % 2 ? "-" : "") + digits + "e" + std::to_string(exponent)));
  }
}

TEST_F(NearestBinaryTest, LeadingAndTrailingZerosAndTheEndsOfTheRange) {
  for (const std::string text : {"0e0", "-0e5", "000000e-999", "00001000e-3", "1e-400", "1e400", "-1e309",
                                 "1e308", "1e39", "1e38", "1e-46", "1e-45", "4.9e-324",
                                 "2.4703282292062327208828439643411068618252990130716238221279284125033775364"
                                 "5106e-324"})
    ASSERT_NO_FATAL_FAILURE(Expect(text));
  EXPECT_EQ(NearestDouble({false, "1", int64_t{1} << 62}), HUGE_VAL);
  EXPECT_EQ(NearestDouble({true, "1", -(int64_t{1} << 62)}), 0.0);
}

}  // namespace
}  // namespace vora
