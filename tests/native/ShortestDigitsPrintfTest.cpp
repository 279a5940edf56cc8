// The shortest digits of a double against the C library's printf as the judge: they are those of the
// fewest "%.*e" digits that read back as the double, for every power of two, its neighbour below and a
// fixed sample of any bits. Built natively only: glibc's printf rounds correctly; the Windows
// runtime's does not always on the x87 unit (see ShortestDigitsTest.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
