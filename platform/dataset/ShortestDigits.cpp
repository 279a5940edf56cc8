// Every finite double is a whole number times a power of two, so its decimal expansion ends: it is
// computed exactly here, with whole numbers in base 10^9, and rounded to ever more digits until
// strtod reads the digits back as the double. This takes the place of printf's "%.*e", whose
// implementation in the Windows runtime (with its wide-character and float formatting) was a
// tenth of the executable.
#include "platform/dataset/ShortestDigits.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vora {
namespace {

// A whole number in limbs of nine decimal digits, the least significant first.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;

Limbs LimbsOf(std::uint64_t value) {
  Limbs limbs;
  do {
    limbs.push_back(static_cast<std::uint32_t>(value % kLimbBase));
    value /= kLimbBase;
  } while (value != 0);
  return limbs;
}

// factor < 2^31, so that a limb's product and carry stay within 64 bits.
void MultiplyBy(Limbs& limbs, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  for (; carry != 0; carry /= kLimbBase) limbs.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
}

// limbs × base^count, in steps of base^step (base^step < 2^31).
void MultiplyByPower(Limbs& limbs, std::uint32_t base, int step, int count) {
  std::uint32_t full_step = 1;
  for (int i = 0; i < step; ++i) full_step *= base;
  for (; count >= step; count -= step) MultiplyBy(limbs, full_step);
  std::uint32_t rest = 1;
  for (; count > 0; --count) rest *= base;
  MultiplyBy(limbs, rest);
}

std::string DigitsOf(const Limbs& limbs) {
  std::string digits = std::to_string(limbs.back());
  for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    digits.append(static_cast<std::size_t>(kLimbDigits) - part.size(), '0').append(part);
  }
  return digits;
}

// The exact decimal expansion of a finite, positive double, without trailing zeros.
ShortestDigits ExactDigitsOf(double magnitude) {
  int binary_exponent = 0;
  const double fraction = std::frexp(magnitude, &binary_exponent);  // in [0.5, 1)
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int power_of_two = binary_exponent - 53;  // magnitude = mantissa × 2^power_of_two, exactly
  for (; (mantissa & 1) == 0 && power_of_two < 0; mantissa >>= 1) ++power_of_two;

  Limbs whole = LimbsOf(mantissa);
  int shift = 0;  // the decimal point moves this many places right of the whole number's end
  if (power_of_two >= 0) {
    MultiplyByPower(whole, 2, 30, power_of_two);
  } else {
    // m / 2^k = m × 5^k / 10^k
    MultiplyByPower(whole, 5, 13, -power_of_two);
    shift = power_of_two;
  }
  ShortestDigits exact;
  exact.digits = DigitsOf(whole);
  exact.exponent = static_cast<int>(exact.digits.size()) - 1 + shift;
  exact.digits.erase(exact.digits.find_last_not_of('0') + 1);
  return exact;
}

// The exact digits rounded to `count` significant ones, half to even on an exact tie, as a correctly
// rounding printf does.
ShortestDigits Rounded(const ShortestDigits& exact, std::size_t count) {
  if (exact.digits.size() <= count) return exact;
  ShortestDigits rounded{exact.negative, exact.digits.substr(0, count), exact.exponent};
  const char next = exact.digits[count];
  const bool more_after = exact.digits.find_first_not_of('0', count + 1) != std::string::npos;
  const bool odd = (rounded.digits.back() - '0') % 2 == 1;
  if (next > '5' || (next == '5' && (more_after || odd))) {
    std::size_t at = count;
    while (at > 0 && rounded.digits[at - 1] == '9') rounded.digits[--at] = '0';
    if (at == 0) {
      rounded.digits.insert(rounded.digits.begin(), '1');
      rounded.digits.pop_back();
      ++rounded.exponent;
    } else {
      ++rounded.digits[at - 1];
    }
  }
  rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
  return rounded;
}

double ReadBack(const ShortestDigits& number) {
  std::string text = number.digits.substr(0, 1) + "." + number.digits.substr(1);
  text += "e" + std::to_string(number.exponent);
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

ShortestDigits ShortestDigitsOf(double value) {
  const bool negative = std::signbit(value);
  if (value == 0) return {negative, "0", 0};
  const double magnitude = std::fabs(value);
  ShortestDigits exact = ExactDigitsOf(magnitude);
  exact.negative = negative;
  // 17 significant digits always read back as the double.
  for (std::size_t count = 1; count < 17; ++count) {
    ShortestDigits rounded = Rounded(exact, count);
    if (ReadBack(rounded) == magnitude) return rounded;
  }
  return Rounded(exact, 17);
}

}  // namespace vora
