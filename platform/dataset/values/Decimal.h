#pragma once
// Exact decimal numbers: the scale of NUMERIC and DECIMAL values and their text
// (FloatingText.h has the text of doubles and floats).
#include <cstdint>
#include <string>

#include "platform/dataset/values/ValueTypes.h"

namespace vora {

// 10^exponent for 0 ≤ exponent ≤ 18; EDatabaseError for another exponent.
int64_t PowerOfTen(int exponent);
// The value at another scale, rounding half away from zero when digits are
// dropped.
TScaled Rescale(TScaled value, int scale);
// "-12.345"; the smallest value of the type too.
std::string ScaledText(TScaled value);
// "[-]digits[.digits]" at the scale, rounding half away from zero;
// EDatabaseError for other text or a value out of range.
TScaled ParseScaled(const std::string& text, int scale);

}  // namespace vora
