#pragma once
// The fewest decimal digits of a double or a float that read back as it: the one text each has in
// the dataset layer (FloatingText.h writes it out).
#include <string>

namespace vora {

// ±d.ddd × 10^exponent: the digits (the first not zero, but for zero's "0") and the exponent of the
// first.
struct ShortestDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The fewest significant digits that lie nearer the value than any other number of its type, and
// of those the nearest to it (to an even last digit on a tie). Zero is "0" at exponent 0, with its
// sign; the value must be finite.
ShortestDigits ShortestDigitsOf(double value);
ShortestDigits ShortestDigitsOf(float value);

}  // namespace vora
