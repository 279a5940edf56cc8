// The text of doubles and floats, in every build (the native, the x64 and the x86 suites run this
// file): every power of two and its neighbours, subnormals and random bits are written and read
// back as the very same value, bit for bit, and their text has the fewest digits that do so. What
// is read as a number, and what is refused, is the same everywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/dataset/values/FloatingText.h"
#include "platform/dataset/values/ShortestDigits.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {
namespace {

// Random values of each type, besides every power of two: as many as each build checks in seconds
// (the native build runs under the sanitizers, the 32-bit one in an emulated machine).
#if defined(_WIN64)
constexpr int kRandomValues = 300000;
#elif defined(_WIN32)
constexpr int kRandomValues = 20000;
#else
constexpr int kRandomValues = 10000;
#endif

template <typename Floating>
struct Format;

template <>
struct Format<double> {
  using Bits = uint64_t;
  static constexpr int kLowestPower = -1074;
  static constexpr int kHighestPower = 1023;
  static std::string Text(double value) { return DoubleText(value); }
  static double Parse(const std::string& text) { return ParseDouble(text); }
};

template <>
struct Format<float> {
  using Bits = uint32_t;
  static constexpr int kLowestPower = -149;
  static constexpr int kHighestPower = 127;
  static std::string Text(float value) { return SingleText(value); }
  static float Parse(const std::string& text) { return ParseSingle(text); }
};

template <typename Floating>
typename Format<Floating>::Bits BitsOf(Floating value) {
  typename Format<Floating>::Bits bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// "digits" × 10^exponent as text.
std::string Scientific(const std::string& digits, int exponent) {
  return digits + "e" + std::to_string(exponent);
}

// The whole number one above `digits`.
std::string Incremented(std::string digits) {
  size_t at = digits.size();
  while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
  if (at == 0) return "1" + digits;
  ++digits[at - 1];
  return digits;
}

// Writes the value and reads it back: the same bits. Its digits are the fewest that do so: the
// numbers of one digit fewer just below and just above them (between which lies every number of
// that many digits near the value) read back as other values.
template <typename Floating>
void ExpectRoundTrip(Floating value, int& checked) {
  using F = Format<Floating>;
  const std::string text = F::Text(value);
  const Floating read = F::Parse(text);
  ASSERT_EQ(BitsOf(read), BitsOf(value)) << "bits 0x" << std::hex << BitsOf(value) << " wrote " << text;
  ++checked;
  if (!std::isfinite(value)) return;
  const ShortestDigits number = ShortestDigitsOf(value);
  if (number.digits.size() < 2) return;
  const std::string fewer = number.digits.substr(0, number.digits.size() - 1);
  const int exponent = number.exponent - static_cast<int>(fewer.size()) + 1;
  for (const std::string& shorter : {fewer, Incremented(fewer)}) {
    const std::string candidate = (number.negative ? "-" : "") + Scientific(shorter, exponent);
    Floating other{};
    try {
      other = F::Parse(candidate);
    } catch (const EDatabaseError&) {
      continue;  // beyond the range: not the value either
    }
    ASSERT_NE(BitsOf(other), BitsOf(value))
        << text << " is not the shortest: " << candidate << " reads back too";
  }
}

template <typename Floating>
void RoundTripOverTheWholeRange() {
  using F = Format<Floating>;
  using Bits = typename F::Bits;
  constexpr Floating kZero = 0;
  constexpr Floating kInfinity = std::numeric_limits<Floating>::infinity();
  int checked = 0;
  const auto trip = [&checked](Floating value) {
    ExpectRoundTrip(value, checked);
    ExpectRoundTrip(-value, checked);
  };
  // Every power of two and its neighbours: the edges of each binade, where the gaps between
  // neighbours change, subnormals and the largest finite value included.
  for (int power = F::kLowestPower; power <= F::kHighestPower; ++power) {
    const Floating two_to_the = std::ldexp(Floating{1}, power);
    ASSERT_NO_FATAL_FAILURE(trip(two_to_the));
    ASSERT_NO_FATAL_FAILURE(trip(std::nextafter(two_to_the, kZero)));
    ASSERT_NO_FATAL_FAILURE(trip(std::nextafter(two_to_the, kInfinity)));
  }
  ASSERT_NO_FATAL_FAILURE(trip(std::numeric_limits<Floating>::max()));
  ASSERT_NO_FATAL_FAILURE(trip(kZero));
  ASSERT_NO_FATAL_FAILURE(trip(kInfinity));
  std::mt19937_64 random(20261218);
  for (int i = 0; i < kRandomValues; ++i) {
    // Any bits at all (NaNs read back as a NaN, not as their bits), and subnormals.
    const auto bits = static_cast<Bits>(random());
    Floating any;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isnan(any)) {
      EXPECT_TRUE(std::isnan(F::Parse(F::Text(any))));
    } else {
      ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(any, checked));
    }
    const Bits subnormal_bits = bits & ((Bits{1} << (std::numeric_limits<Floating>::digits - 1)) - 1);
    Floating subnormal;
    std::memcpy(&subnormal, &subnormal_bits, sizeof subnormal);
    ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(subnormal, checked));
  }
  EXPECT_GT(checked, 2 * kRandomValues);
}

TEST(FloatingText, EveryDoubleReadsBackAsItWasWrittenWithTheFewestDigits) {
  RoundTripOverTheWholeRange<double>();
}

TEST(FloatingText, EveryFloatReadsBackAsItWasWrittenWithTheFewestDigits) {
  RoundTripOverTheWholeRange<float>();
}

TEST(FloatingText, KnownTexts) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (const auto& [value, text] : std::vector<std::pair<double, std::string>>{
           {0.1, "0.1"},
           {-0.0, "-0"},
           {0.1 + 0.2, "0.30000000000000004"},
           {123456789012345.6, "123456789012345.6"},
           {1e15, "1e+15"},
           {0.0001, "0.0001"},
           {1e-7, "1e-07"},
           // Below a power of two the neighbours lie twice as close: 16 digits suffice, but not the
           // 16 nearest ones (5.960464477539062e-08 reads back as the double below).
           {std::ldexp(1.0, -24), "5.960464477539063e-08"},
           // The Windows runtime's strtod read this text as 2^652, the next double up.
           {0x1.fffffffffffffp+651, "1.868775676978051e+196"},
           {5e-324, "5e-324"},
           {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
           {std::numeric_limits<double>::quiet_NaN(), "NaN"},
           {-kInfinity, "-Infinity"},
       })
    EXPECT_EQ(DoubleText(value), text);
  for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{
           {0.1f, "0.1"},
           {16777216.0f, "16777216"},
           {std::numeric_limits<float>::max(), "3.4028235e+38"},
           {std::numeric_limits<float>::denorm_min(), "1e-45"},
           {1.17549435e-38f, "1.1754944e-38"},
           {-std::numeric_limits<float>::infinity(), "-Infinity"},
       })
    EXPECT_EQ(SingleText(value), text);
}

// What is a number: the same texts in every build, read correctly rounded.
TEST(FloatingText, ReadsNumbersAndTheWordsItWritesAndRefusesTheRest) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (const auto& [text, value] : std::vector<std::pair<std::string, double>>{
           {"1.5", 1.5},
           {"  -1.5e3  ", -1500},
           {"+.5", 0.5},
           {"5.", 5},
           {"1E+2", 100},
           {"000012e-1", 1.2},
           {"infinity", kInfinity},
           {" -INFINITY ", -kInfinity},
           {"+Infinity", kInfinity},
           {"1e-400", 0},
           {"-1e-400", -0.0},
           {"2.4703282292062328e-324", 5e-324},  // just above half the smallest subnormal
           {"2.4703282292062327e-324", 0},       // just below it
           {"1.7976931348623158e308", std::numeric_limits<double>::max()},  // rounds down to it
           {"0." + std::string(400, '0') + "1e400", 0.1},
           // The halfway point between 1 and the next double, and a hair above it.
           {"1.00000000000000011102230246251565404236316680908203125", 1.0},
           {"1.00000000000000011102230246251565404236316680908203125" + std::string(900, '0') + "1",
            1.0000000000000002},
       }) {
    const double read = ParseDouble(text);
    EXPECT_EQ(BitsOf(read), BitsOf(value)) << text;
  }
  EXPECT_TRUE(std::isnan(ParseDouble("nan")));
  for (const std::string text : {"",          " ",
                                 "inf",       "nan(1)",
                                 "0x10",      "1,5",
                                 "1.5.",      "e5",
                                 ".",         "-",
                                 "1e",        "1e+",
                                 "\t1",       "1\t",
                                 "1 2",       "--1",
                                 "Infinityx", "1.7976931348623159e308",
                                 "-1e309",    "1e999999999999999999999"})
    EXPECT_THROW(ParseDouble(text), EDatabaseError) << "'" << text << "'";
}

// A float is read from the text itself: through the nearest double first, a number just above a
// halfway point between two floats would fall on it and be rounded to even, the wrong way.
TEST(FloatingText, FloatsAreReadFromTheTextNotThroughADouble) {
  for (const auto& [text, value] : std::vector<std::pair<std::string, float>>{
           {"16777217.000000001", 16777218.0f},
           {"16777217", 16777216.0f},  // the halfway point itself: to even
           {"0.1", 0.1f},
           {"3.4028235677973366e38", std::numeric_limits<float>::max()},
           {"3.40282356779733661637539395458142568447e38", std::numeric_limits<float>::max()},
           // Just above and just below half the smallest subnormal.
           {"7.006492321624086e-46", std::numeric_limits<float>::denorm_min()},
           {"7.006492321624085e-46", 0.0f},
       })
    EXPECT_EQ(BitsOf(ParseSingle(text)), BitsOf(value)) << text;
  // The halfway point between the largest float and the next power of two rounds up, beyond.
  for (const char* text : {"3.40282356779733661637539395458142568448e38", "1e39", "-1e39"})
    EXPECT_THROW(ParseSingle(text), EDatabaseError) << text;
}

TEST(FloatingText, ExactNumbersBecomeTheNearestDoubleOrFloat) {
  // Dividing the nearest double of the whole number by 1000 would round twice: to ….8125.
  EXPECT_EQ(DoubleFromScaled({422234134802790773, -3}), 422234134802790.773);
  EXPECT_EQ(DoubleFromScaled({std::numeric_limits<int64_t>::min(), -4}), -922337203685477.5808);
  EXPECT_EQ(SingleFromScaled({16777217000000001, -9}), 16777218.0f);
  EXPECT_EQ(ScaledFromSingle(0.1f, -2), (TScaled{10, -2}));
  EXPECT_EQ(ScaledFromSingle(1.005f, -2), (TScaled{101, -2}));  // "1.005", as it prints
}

}  // namespace
}  // namespace vora
