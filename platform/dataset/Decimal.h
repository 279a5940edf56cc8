#pragma once
// Exact decimal numbers and the decimal text of doubles: the scale of NUMERIC
// and DECIMAL values and their text, and the one text of a double, the fewest
// digits that read back as it.
#include <cstdint>
#include <string>

#include "platform/dataset/Variant.h"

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

// The text of a double: its shortest decimal digits that read back as it, in
// positional notation ("0.1", "-0", "0.0001") or, below 1e-4 and from 1e15 on,
// as printf's %g writes them ("6.25e+20", "1e-07"); or "NaN", "Infinity",
// "-Infinity".
std::string DoubleText(double value);
// A double from its text, DoubleText's included; EDatabaseError for other text.
double ParseDouble(const std::string& text);
// A double as an exact number at the scale, read from its text as a typed
// number is.
TScaled ScaledFromDouble(double value, int scale);

}  // namespace vora
