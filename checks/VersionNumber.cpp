#include "checks/VersionNumber.h"

#include <string>

#include "platform/text/DecimalDigits.h"

namespace vora {
namespace {

constexpr std::uint64_t kMaxPositive = 9223372036854775807ULL;
constexpr std::uint64_t kMaxNegative = 9223372036854775808ULL;
constexpr long long kExponentClamp = 100000;  // far beyond what fits; keeps the arithmetic bounded
constexpr long long kMostDigits = 19;         // of a count of ten-thousandths that fits

// Appends one decimal digit to `value`; false when the result would exceed `limit`.
bool PushDigit(std::uint64_t& value, int digit, std::uint64_t limit) {
  if (value > (limit - static_cast<std::uint64_t>(digit)) / 10) return false;
  value = value * 10 + static_cast<std::uint64_t>(digit);
  return true;
}

// The exponent part from `at` (the letter E in either case, an optional sign, optional digits), or
// 0 where there is none; `at` is left after it.
long long ReadExponent(std::string_view text, std::size_t& at) {
  if (at >= text.size() || (text[at] != 'E' && text[at] != 'e')) return 0;
  ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long exponent = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    if (exponent < kExponentClamp) exponent = exponent * 10 + (text[at] - '0');
  }
  return negative ? -exponent : exponent;
}

// Whether the dropped digits round the kept ones up: half to even, so a dropped part of exactly one
// half rounds up only an odd value.
bool RoundsUp(std::string_view dropped, std::uint64_t kept) {
  const char first = dropped.front();
  const bool rest_nonzero = dropped.find_first_not_of('0', 1) != std::string_view::npos;
  return first > '5' || (first == '5' && (rest_nonzero || kept % 2 == 1));
}

// digits × 10^scale as a count bounded by `limit`, rounded half to even where scale drops digits;
// `digits` holds no leading zero.
std::optional<std::uint64_t> ScaleAndRound(std::string_view digits, long long scale, std::uint64_t limit) {
  const long long kept = static_cast<long long>(digits.size()) + (scale < 0 ? scale : 0);
  if (kept + (scale > 0 ? scale : 0) > kMostDigits) return std::nullopt;
  std::uint64_t value = 0;
  for (long long k = 0; k < kept; ++k) {
    if (!PushDigit(value, digits[static_cast<std::size_t>(k)] - '0', limit)) return std::nullopt;
  }
  for (long long k = 0; k < scale; ++k) {
    if (!PushDigit(value, 0, limit)) return std::nullopt;
  }
  // When every digit is dropped and not even the first of them is a leading one (kept < 0), the
  // dropped part is below one half.
  if (scale < 0 && kept >= 0 && RoundsUp(digits.substr(static_cast<std::size_t>(kept)), value)) {
    if (value == limit) return std::nullopt;
    ++value;
  }
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseTenThousandths(std::string_view text) {
  const DecimalDigits number = ScanDecimalDigits(text);
  if (!number.HasDigits() && !number.point) return std::nullopt;
  std::size_t at = number.end;
  const long long exponent = ReadExponent(text, at);
  if (SkipSpaces(text, at) != text.size()) return std::nullopt;

  std::string digits = std::string(number.whole) + std::string(number.fraction);
  const std::size_t first_significant = digits.find_first_not_of('0');
  if (first_significant == std::string::npos) return 0;
  digits.erase(0, first_significant);

  // value = digits × 10^scale ten-thousandths
  const long long scale = exponent - static_cast<long long>(number.fraction.size()) + 4;
  const std::optional<std::uint64_t> value =
      ScaleAndRound(digits, scale, number.negative ? kMaxNegative : kMaxPositive);
  if (!value) return std::nullopt;
  if (number.negative) return *value == kMaxNegative ? INT64_MIN : -static_cast<std::int64_t>(*value);
  return static_cast<std::int64_t>(*value);
}

}  // namespace vora
