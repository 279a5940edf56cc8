#pragma once
// Floating numbers in decimal, the same in every build: the text of a double or a float, the
// reading of text into the nearest one, and their exchange with exact numbers. None of it goes
// through the C runtime, whose strtod and printf round otherwise in the Windows builds.
//
// Written: the shortest digits that read back as the value (ShortestDigits.h), in positional
// notation ("0.1", "-0", "0.0001", "123456789012345.6") or, below 1e-4 and from 1e15 on, as printf's
// %g writes them ("6.25e+20", "1e-07"); "NaN", "Infinity" and "-Infinity" for the values that are
// not numbers.
//
// Read, correctly rounded (NearestBinary.h): spaces (code 32) around; an optional sign; digits with
// an optional full stop among, before or after them (one digit at least); an optional exponent, "e"
// or "E" with an optional sign and its digits. Or, in any case, "NaN", "Infinity", "+Infinity" or
// "-Infinity". Nothing else is a number: no other blank, no hexadecimal, no "inf", no comma. A
// number beyond the type's range is refused (it would be an infinity nobody typed); one nearer zero
// than half the type's smallest subnormal reads as a zero of its sign.
#include <string>
#include <string_view>

#include "platform/dataset/values/ValueTypes.h"

namespace vora {

std::string DoubleText(double value);
std::string SingleText(float value);

// EDatabaseError for other text or a number beyond the type's range.
double ParseDouble(std::string_view text);
float ParseSingle(std::string_view text);

// A finite double's or float's value as an exact number at the scale, read from its text as a
// typed number is: 1.005 at two places gives 1.01, as the text "1.005" does, where scaling the
// binary value would give 1.00. EDatabaseError for a value that is not a number or out of range.
TScaled ScaledFromDouble(double value, int scale);
TScaled ScaledFromSingle(float value, int scale);

// The double or float nearest an exact number.
double DoubleFromScaled(TScaled value);
float SingleFromScaled(TScaled value);

}  // namespace vora
