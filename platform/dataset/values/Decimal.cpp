#include "platform/dataset/values/Decimal.h"

#include <limits>

#include "platform/firebird/DatabaseError.h"
#include "platform/text/DecimalDigits.h"

namespace vora {

namespace {

constexpr int64_t kPowersOfTen[] = {1,
                                    10,
                                    100,
                                    1000,
                                    10000,
                                    100000,
                                    1000000,
                                    10000000,
                                    100000000,
                                    1000000000,
                                    10000000000,
                                    100000000000,
                                    1000000000000,
                                    10000000000000,
                                    100000000000000,
                                    1000000000000000,
                                    10000000000000000,
                                    100000000000000000,
                                    1000000000000000000};

// The magnitude of an exact number, gathered digit by digit. It is kept unsigned, so that the
// smallest value of the type, which is one larger than the largest, reads back as it prints.
class Magnitude {
 public:
  explicit Magnitude(bool negative)
      : negative_(negative),
        limit_(negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {}

  void Append(char digit) {
    const auto value = static_cast<unsigned>(digit - '0');
    if (magnitude_ > (limit_ - value) / 10) throw EDatabaseError("Numeric value out of range");
    magnitude_ = magnitude_ * 10 + value;
  }
  void RoundUp() {
    if (magnitude_ == limit_) throw EDatabaseError("Numeric value out of range");
    ++magnitude_;
  }
  int64_t Signed() const {
    return negative_ ? static_cast<int64_t>(0 - magnitude_) : static_cast<int64_t>(magnitude_);
  }

 private:
  bool negative_;
  uint64_t limit_;
  uint64_t magnitude_ = 0;
};

}  // namespace

int64_t PowerOfTen(int exponent) {
  if (exponent < 0 || exponent > 18) throw EDatabaseError("Numeric scale out of range");
  return kPowersOfTen[exponent];
}

TScaled Rescale(TScaled value, int scale) {
  if (scale == value.scale) return value;
  if (scale < value.scale) {
    const int64_t factor = PowerOfTen(value.scale - scale);
    if (value.unscaled > std::numeric_limits<int64_t>::max() / factor ||
        value.unscaled < std::numeric_limits<int64_t>::min() / factor)
      throw EDatabaseError("Numeric value out of range");
    return {value.unscaled * factor, scale};
  }
  const int64_t factor = PowerOfTen(scale - value.scale);
  int64_t quotient = value.unscaled / factor;
  const int64_t remainder = value.unscaled % factor;
  if (2 * (remainder < 0 ? -remainder : remainder) >= factor) quotient += value.unscaled < 0 ? -1 : 1;
  return {quotient, scale};
}

std::string ScaledText(TScaled v) {
  if (v.scale == 0) return std::to_string(v.unscaled);
  const bool negative = v.unscaled < 0;
  // Through unsigned to also render the smallest int64.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v.unscaled) : static_cast<uint64_t>(v.unscaled);
  std::string digits = std::to_string(magnitude);
  const size_t places = static_cast<size_t>(-v.scale);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  digits.insert(digits.size() - places, 1, '.');
  return negative ? "-" + digits : digits;
}

// Parses "[-]digits[.digits]" at the given scale. Digits past the scale are
// dropped rounding half away from zero: the first dropped digit decides, 5 or
// more rounds the magnitude up. This is the one rounding rule of exact numbers;
// doubles and floats come here through their decimal text (FloatingText.h).
TScaled ParseScaled(const std::string& text, int scale) {
  PowerOfTen(-scale);  // a scale the numbers can hold
  const auto places = static_cast<size_t>(-scale);
  const DecimalDigits number = ScanDecimalDigits(text);
  Magnitude magnitude(number.negative);
  const std::string_view kept = number.fraction.substr(0, places);
  for (const char digit : number.whole) magnitude.Append(digit);
  for (const char digit : kept) magnitude.Append(digit);
  if (!number.HasDigits() || SkipSpaces(text, number.end) != text.size())
    throw EDatabaseError("'" + text + "' is not a valid number");
  for (size_t k = kept.size(); k < places; ++k) magnitude.Append('0');
  if (number.fraction.size() > places && number.fraction[places] >= '5') magnitude.RoundUp();
  return {magnitude.Signed(), scale};
}

}  // namespace vora
