#pragma once
// The binary floating number nearest a decimal one, correctly rounded (to even on a tie) whatever
// the count of digits, and the same in every build: it is worked out from the decimal number's exact
// value with whole numbers and put together bit by bit, never with the processor's floating
// arithmetic (the 32-bit build's x87 unit rounds to 64 bits first, then to 53: twice).
//
// A library made for this exists (fast_float, which the native tests use as the judge of this one),
// but in the 32-bit gate it weighs some 26 KB more than this reader, which takes that gate past the
// release's size limit.
#include <cstdint>
#include <string_view>

namespace vora {

// ±digits × 10^exponent, digits a run of '0' to '9' (leading zeros allowed; none at all is zero).
struct DecimalNumber {
  bool negative = false;
  std::string_view digits;
  int64_t exponent = 0;
};

// The nearest double or float. A magnitude that rounds beyond the largest finite number gives an
// infinity with the number's sign (as IEEE 754 rounding does); one below half the smallest
// subnormal gives a zero with the number's sign.
double NearestDouble(const DecimalNumber& number);
float NearestFloat(const DecimalNumber& number);

}  // namespace vora
