#pragma once
// The Windows version number as a fixed-point number with four decimal places.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vora {

// Converts a decimal number written with a full stop as its separator: optional spaces (code 32),
// an optional sign, digits, at most one full stop with the fraction behind it, an optional exponent
// (E or e, optional sign, optional digits), optional spaces; nothing else. The result is in
// ten-thousandths, rounded half to even. Nothing when the text is not such a number, holds neither
// digits nor separator, or lies outside the range of a signed 64-bit count of ten-thousandths.
std::optional<std::int64_t> ParseTenThousandths(std::string_view text);

}  // namespace vora
