#include "checks/VersionNumber.h"

#include <string>

namespace vora {
namespace {

constexpr std::uint64_t kMaxPositive = 9223372036854775807ULL;
constexpr std::uint64_t kMaxNegative = 9223372036854775808ULL;
constexpr long long kExponentClamp = 100000;  // far beyond what fits; keeps the arithmetic bounded

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Appends one decimal digit to `value`; false when the result would exceed `limit`.
bool PushDigit(std::uint64_t& value, int digit, std::uint64_t limit) {
  if (value > (limit - static_cast<std::uint64_t>(digit)) / 10) return false;
  value = value * 10 + static_cast<std::uint64_t>(digit);
  return true;
}

}  // namespace

std::optional<std::int64_t> ParseTenThousandths(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::string digits;  // the significant digits, separator removed
  long long fraction_digits = 0;
  bool has_separator = false;
  while (i < text.size() && IsDigit(text[i])) digits += text[i++];
  if (i < text.size() && text[i] == '.') {
    has_separator = true;
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++fraction_digits) digits += text[i];
  }
  if (digits.empty() && !has_separator) return std::nullopt;

  long long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      if (exponent < kExponentClamp) exponent = exponent * 10 + (text[i] - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return std::nullopt;

  const std::size_t first_significant = digits.find_first_not_of('0');
  if (first_significant == std::string::npos) return 0;
  digits.erase(0, first_significant);

  // value = digits * 10^scale ten-thousandths
  const long long scale = exponent - fraction_digits + 4;
  const std::uint64_t limit = negative ? kMaxNegative : kMaxPositive;
  std::uint64_t value = 0;
  if (scale >= 0) {
    if (static_cast<long long>(digits.size()) + scale > 19) return std::nullopt;
    for (const char c : digits) {
      if (!PushDigit(value, c - '0', limit)) return std::nullopt;
    }
    for (long long k = 0; k < scale; ++k) {
      if (!PushDigit(value, 0, limit)) return std::nullopt;
    }
  } else {
    const long long kept = static_cast<long long>(digits.size()) + scale;
    if (kept > 19) return std::nullopt;
    for (long long k = 0; k < kept; ++k) {
      if (!PushDigit(value, digits[static_cast<std::size_t>(k)] - '0', limit)) return std::nullopt;
    }
    // Round half to even on the digits dropped; when none of them is a leading digit of the
    // dropped part (kept < 0), the dropped part is below one half.
    if (kept >= 0) {
      const std::string_view dropped = std::string_view(digits).substr(static_cast<std::size_t>(kept));
      const char first = dropped.front();
      const bool rest_nonzero = dropped.find_first_not_of('0', 1) != std::string_view::npos;
      const bool round_up = first > '5' || (first == '5' && (rest_nonzero || (value % 2) == 1));
      if (round_up) {
        if (value == limit) return std::nullopt;
        ++value;
      }
    }
  }
  if (negative) return value == kMaxNegative ? INT64_MIN : -static_cast<std::int64_t>(value);
  return static_cast<std::int64_t>(value);
}

}  // namespace vora
