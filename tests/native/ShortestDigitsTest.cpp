// The shortest digits of a double, computed from its exact value, against the C library's own
// correctly rounding printf as the judge: the digits are those of the fewest "%.*e" digits that read
// back as the double, for the edges of the range and a fixed sample of every kind of double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/dataset/ShortestDigits.h"

namespace vora {
namespace {

// "[-]d.ddde±x" with the fewest digits that read back as the value, as printf writes it.
std::string ByPrintf(double value) {
  char text[40] = {};
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

// The same form from the shortest digits.
std::string Written(const ShortestDigits& number) {
  std::string text = number.negative ? "-" : "";
  text += number.digits.substr(0, 1);
  if (number.digits.size() > 1) text += "." + number.digits.substr(1);
  const int magnitude = std::abs(number.exponent);
  return text + (number.exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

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
      {5e-324, "5", -324, false},                           // the smallest double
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

TEST(ShortestDigits, AgreeWithPrintfOverTheWholeRange) {
  std::mt19937_64 random(20261218);
  int compared = 0;
  const auto compare = [&compared](double value) {
    if (!std::isfinite(value)) return;
    ++compared;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    ASSERT_EQ(Written(ShortestDigitsOf(value)), ByPrintf(value))
        << "for the double of bits 0x" << std::hex << bits;
  };
  // Every power of two and its neighbour below: the exponents' edges, subnormals included.
  for (int exponent = -1074; exponent <= 1023; ++exponent) {
    ASSERT_NO_FATAL_FAILURE(compare(std::ldexp(1.0, exponent)));
    ASSERT_NO_FATAL_FAILURE(compare(std::nextafter(std::ldexp(1.0, exponent), 0.0)));
  }
  // Any bits at all, and values as people type them (cents, thousandths).
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    ASSERT_NO_FATAL_FAILURE(compare(any));
    ASSERT_NO_FATAL_FAILURE(
        compare(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) / 100));
    ASSERT_NO_FATAL_FAILURE(compare(static_cast<double>(random() % 100000000) / 1000));
  }
  EXPECT_GT(compared, 12000);
}

}  // namespace
}  // namespace vora
