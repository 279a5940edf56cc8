#pragma once
// The fewest decimal digits of a double that read back as it: the one text a double has in the
// dataset layer (Decimal.h writes it out).
#include <string>

namespace vora {

// ±d.ddd × 10^exponent: the digits (the first not zero, but for zero's "0") and the exponent of the
// first.
struct ShortestDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The fewest significant digits, correctly rounded from the double's exact value, that the C
// library's strtod reads back as the same double. Zero is "0" at exponent 0, with its sign; the value
// must be finite.
ShortestDigits ShortestDigitsOf(double value);

}  // namespace vora
