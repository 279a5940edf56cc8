// Dragonbox (Junekey Jeon's proven shortest-digits algorithm, Debian's libdragonbox-dev) finds the
// digits with whole-number arithmetic alone, so every build gives the same ones. Its small table of
// powers of ten is the one used: the full one would add some 10 KB for no difference in the digits.
#include "platform/dataset/values/ShortestDigits.h"

#include <dragonbox/dragonbox.h>
#include <cmath>

namespace vora {
namespace {

template <typename Floating>
ShortestDigits Shortest(Floating value) {
  if (value == 0) return {std::signbit(value), "0", 0};
  const auto decimal = jkj::dragonbox::to_decimal(value, jkj::dragonbox::policy::cache::compact);
  ShortestDigits number{decimal.is_negative, std::to_string(decimal.significand), decimal.exponent};
  number.exponent += static_cast<int>(number.digits.size()) - 1;
  return number;
}

}  // namespace

ShortestDigits ShortestDigitsOf(double value) {
  return Shortest(value);
}

ShortestDigits ShortestDigitsOf(float value) {
  return Shortest(value);
}

}  // namespace vora
