// The decimal number digits × 10^p is num / den × 2^b with whole numbers num and den (10^p is
// 5^p × 2^p). Its binary significand, with one bit more and a note of whether anything is left
// over, is a quotient of those whole numbers; rounding that to the format's width, or to the
// subnormals' fixed last place, is then exact. Beyond 800 significant digits only whether any digit
// is not zero can change the rounding (a double's halfway points have at most 767), so the rest
// stand as one digit 1.
#include "platform/dataset/values/NearestBinary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace vora {

namespace {

// A whole number in limbs of 32 bits, the least significant first, with no zero limb on top.
class Natural {
 public:
  explicit Natural(uint32_t value) {
    if (value != 0) limbs_.push_back(value);
  }

  bool IsZero() const { return limbs_.empty(); }
  int64_t BitLength() const {
    return limbs_.empty() ? 0 : 32 * static_cast<int64_t>(limbs_.size() - 1) + std::bit_width(limbs_.back());
  }

  // this × factor + addend
  void MultiplyAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
      const uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  }

  void MultiplyByPowerOfFive(int64_t count) {
    constexpr uint32_t kFiveToThe13 = 1'220'703'125;  // the largest power of five below 2^31
    for (; count >= 13; count -= 13) MultiplyAdd(kFiveToThe13, 0);
    uint32_t rest = 1;
    for (; count > 0; --count) rest *= 5;
    MultiplyAdd(rest, 0);
  }

  void ShiftLeft(int64_t bits) {
    if (IsZero() || bits == 0) return;
    const auto whole = static_cast<size_t>(bits / 32);
    const int part = static_cast<int>(bits % 32);
    if (part != 0) {
      uint32_t carry = 0;
      for (uint32_t& limb : limbs_) {
        const uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
  }

  void ShiftRightOne() {
    for (size_t i = 0; i < limbs_.size(); ++i) {
      const uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
      limbs_[i] = (limbs_[i] >> 1) | high;
    }
    Trim();
  }

  bool NotLessThan(const Natural& other) const {
    if (limbs_.size() != other.limbs_.size()) return limbs_.size() > other.limbs_.size();
    for (size_t i = limbs_.size(); i-- > 0;)
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] > other.limbs_[i];
    return true;
  }

  // this − smaller, where smaller ≤ this.
  void Subtract(const Natural& smaller) {
    uint64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
      const uint64_t take = (i < smaller.limbs_.size() ? smaller.limbs_[i] : 0) + borrow;
      borrow = limbs_[i] < take ? 1 : 0;
      limbs_[i] = static_cast<uint32_t>(limbs_[i] - take);
    }
    Trim();
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<uint32_t> limbs_;
};

// What a binary format is: its significand's bits (the leading one counted), the place of the
// subnormals' last bit, and the power of two no finite number reaches.
struct Format {
  int significand_bits;
  int64_t lowest_last_place;
  int64_t top_exponent;
};

constexpr Format kDouble{53, -1074, 1024};
constexpr Format kFloat{24, -149, 128};

// More significant digits than any halfway point of either format has.
constexpr size_t kKeptDigits = 800;

// The number's significand and the place of its last bit, as the format keeps it: significand ×
// 2^last_place. An infinite result has last_place past the top.
struct Rounded {
  uint64_t significand = 0;
  int64_t last_place = 0;
};

// floor(num / den) where the quotient is below 2^bits, and whether there was a remainder.
uint64_t Quotient(Natural& num, Natural den, int bits, bool& remainder) {
  den.ShiftLeft(bits - 1);
  uint64_t quotient = 0;
  for (int bit = bits - 1; bit >= 0; --bit) {
    if (num.NotLessThan(den)) {
      num.Subtract(den);
      quotient |= uint64_t{1} << bit;
    }
    den.ShiftRightOne();
  }
  remainder = !num.IsZero();
  return quotient;
}

// The significand, rounded to even, of digits × 10^exponent (digits without leading zeros, at most
// kKeptDigits + 1 of them, the exponent within reach of the format's range).
Rounded RoundToFormat(std::string_view digits, int64_t exponent, const Format& format) {
  Natural num(0);
  for (size_t at = 0; at < digits.size(); at += 9) {
    const std::string_view chunk = digits.substr(at, 9);
    uint32_t factor = 1;
    uint32_t value = 0;
    for (const char digit : chunk) {
      factor *= 10;
      value = value * 10 + static_cast<uint32_t>(digit - '0');
    }
    num.MultiplyAdd(factor, value);
  }
  Natural den(1);
  if (exponent >= 0) {
    num.MultiplyByPowerOfFive(exponent);
  } else {
    den.MultiplyByPowerOfFive(-exponent);
  }
  // num / den lies in (2^(length - 1), 2^(length + 1)); scaled by 2^shift, in (2^p, 2^(p + 2)).
  const int p = format.significand_bits;
  const int64_t shift = p + 1 - (num.BitLength() - den.BitLength());
  if (shift >= 0) {
    num.ShiftLeft(shift);
  } else {
    den.ShiftLeft(-shift);
  }
  bool sticky = false;
  uint64_t quotient = Quotient(num, den, p + 2, sticky);
  int64_t quotient_place = exponent - shift;  // the place of the quotient's last bit
  if (quotient >> (p + 1) != 0) {             // p + 2 bits: keep p + 1
    sticky = sticky || (quotient & 1) != 0;
    quotient >>= 1;
    ++quotient_place;
  }
  // The quotient has p + 1 bits: the significand and one bit below it, unless the number is
  // subnormal, whose last place is fixed.
  const int64_t last_place = std::max(quotient_place + 1, format.lowest_last_place);
  const int64_t dropped = last_place - quotient_place;
  if (dropped > p + 1) return {0, format.lowest_last_place};  // below half the smallest subnormal
  Rounded rounded{quotient >> dropped, last_place};
  const uint64_t rest = quotient & ((uint64_t{1} << dropped) - 1);
  const uint64_t half = uint64_t{1} << (dropped - 1);
  if (rest > half || (rest == half && (sticky || (rounded.significand & 1) != 0))) ++rounded.significand;
  if (rounded.significand >> p != 0) {  // rounded up to the next power of two
    rounded.significand >>= 1;
    ++rounded.last_place;
  }
  return rounded;
}

// The IEEE 754 bits of ±significand × 2^last_place, with `Bits` the format's unsigned integer.
template <typename Bits>
Bits Encode(bool negative, const Rounded& rounded, const Format& format) {
  const int fraction_bits = format.significand_bits - 1;
  const Bits sign = negative ? Bits{1} << (sizeof(Bits) * 8 - 1) : 0;
  const Bits exponent_mask =
      static_cast<Bits>((Bits{1} << (sizeof(Bits) * 8 - 1)) - 1) >> fraction_bits << fraction_bits;
  if (rounded.last_place + format.significand_bits > format.top_exponent) return sign | exponent_mask;
  if (rounded.significand >> fraction_bits == 0) return sign | static_cast<Bits>(rounded.significand);
  // The biased exponent of significand × 2^last_place is last_place + fraction bits + the bias.
  const int64_t bias = format.top_exponent - 1;
  const auto biased = static_cast<Bits>(rounded.last_place + fraction_bits + bias);
  const Bits fraction = static_cast<Bits>(rounded.significand) & ((Bits{1} << fraction_bits) - 1);
  return sign | static_cast<Bits>(biased << fraction_bits) | fraction;
}

// The number's significant digits (at most kKeptDigits + 1) and their exponent; or, where the
// number plainly lies beyond the format's range either way, an answer without arithmetic.
struct Significant {
  std::string digits;
  int64_t exponent = 0;
  bool overflow = false;
  bool underflow = false;  // zero included
};

Significant SignificantDigits(const DecimalNumber& number, const Format& format) {
  Significant s;
  const size_t first = number.digits.find_first_not_of('0');
  if (first == std::string_view::npos) {
    s.underflow = true;
    return s;
  }
  const size_t last = number.digits.find_last_not_of('0');
  const std::string_view digits = number.digits.substr(first, last + 1 - first);
  // Far beyond any format's range, and far from the ends of int64_t.
  constexpr int64_t kFar = int64_t{1} << 40;
  s.exponent =
      std::clamp(number.exponent, -kFar, kFar) + static_cast<int64_t>(number.digits.size() - 1 - last);
  // The number lies in [10^(magnitude - 1), 10^magnitude). At 10^(top × log10 2 + 2) it is past
  // the largest finite number, below 10^(lowest × log10 2 - 2) under half the smallest subnormal;
  // what lies between is computed.
  const int64_t magnitude = static_cast<int64_t>(digits.size()) + s.exponent;
  s.overflow = magnitude > format.top_exponent * 30103 / 100000 + 2;
  s.underflow = magnitude < format.lowest_last_place * 30103 / 100000 - 2;
  if (s.overflow || s.underflow) return s;
  if (digits.size() <= kKeptDigits) {
    s.digits = digits;
    return s;
  }
  // Digits past kKeptDigits only say whether there are any (the last one is not zero): one 1 in
  // their place says the same.
  s.digits.assign(digits.substr(0, kKeptDigits)).push_back('1');
  s.exponent += static_cast<int64_t>(digits.size()) - static_cast<int64_t>(s.digits.size());
  return s;
}

template <typename Bits>
Bits Nearest(const DecimalNumber& number, const Format& format) {
  const Significant s = SignificantDigits(number, format);
  if (s.underflow) return Encode<Bits>(number.negative, {0, format.lowest_last_place}, format);
  if (s.overflow) return Encode<Bits>(number.negative, {1, format.top_exponent}, format);
  return Encode<Bits>(number.negative, RoundToFormat(s.digits, s.exponent, format), format);
}

template <typename Floating, typename Bits>
Floating FromBits(Bits bits) {
  static_assert(sizeof(Floating) == sizeof(Bits));
  Floating value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

double NearestDouble(const DecimalNumber& number) {
  return FromBits<double>(Nearest<uint64_t>(number, kDouble));
}

float NearestFloat(const DecimalNumber& number) {
  return FromBits<float>(Nearest<uint32_t>(number, kFloat));
}

}  // namespace vora
