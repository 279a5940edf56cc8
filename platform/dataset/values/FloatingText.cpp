/*
 * Turns doubles and floats into decimal text and back, and exchanges them with exact scaled
 * numbers. Writing goes from the shortest digits to one of two notations, chosen by the exponent.
 * Reading tries the words for NaN and the infinities first, then splits the text into sign, digits
 * and exponent, and leaves the rounding to NearestBinary. Exchange with scaled numbers goes
 * through decimal text in both directions, so it follows the same rounding as typed input. One
 * template serves both widths, so a float is never widened to a double on the way.
 */
#include "platform/dataset/values/FloatingText.h"

#include <cmath>
#include <limits>

#include "platform/dataset/values/Decimal.h"
#include "platform/dataset/values/NearestBinary.h"
#include "platform/dataset/values/ShortestDigits.h"
#include "platform/firebird/DatabaseError.h"
#include "platform/text/DecimalDigits.h"
#include "platform/text/SameName.h"

namespace vora {

namespace {

// The texts of the values that are not numbers.
constexpr char kNaNText[] = "NaN";
constexpr char kInfinityText[] = "Infinity";
constexpr char kMinusInfinityText[] = "-Infinity";

// In plain positional notation, as a typed number is read.
std::string PositionalText(const ShortestDigits& number) {
  std::string result = number.negative ? "-" : "";
  const std::string& significant = number.digits;
  const int exponent = number.exponent;
  // The first digit stands at 10^exponent, so exponent + 1 digits belong before the point. Digits
  // "625" at exponent 1 give "62.5"; "5" at exponent 2 is padded to "500".
  if (exponent >= 0) {
    if (significant.size() <= static_cast<size_t>(exponent) + 1) {
      result += significant + std::string(static_cast<size_t>(exponent) + 1 - significant.size(), '0');
    } else {
      result += significant.substr(0, static_cast<size_t>(exponent) + 1) + "." +
                significant.substr(static_cast<size_t>(exponent) + 1);
    }
  } else {
    // Here the first digit comes after the point, behind -exponent - 1 zeros: "12" at exponent -3
    // gives "0.0012".
    result += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + significant;
  }
  return result;
}

// Very large and very small magnitudes as printf's %g writes them ("6.25e+20", "1e-07"), so that
// no value prints as hundreds of digits.
std::string ScientificText(const ShortestDigits& number) {
  std::string result = number.negative ? "-" : "";
  result += number.digits.substr(0, 1);
  if (number.digits.size() > 1) result += "." + number.digits.substr(1);
  // The exponent with its sign and at least two digits.
  const int magnitude = number.exponent < 0 ? -number.exponent : number.exponent;
  return result + (number.exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
         std::to_string(magnitude);
}

// Both bounds are inclusive and refer to the first digit: 1e14 prints as "100000000000000" and
// 1e15 as "1e+15"; 0.0001 stays positional and 0.00001 becomes "1e-05".
constexpr int kLowestPositionalExponent = -4;
constexpr int kHighestPositionalExponent = 14;

// NaN and the infinities must be answered first, because ShortestDigitsOf requires a finite value.
template <typename Floating>
std::string Text(Floating value) {
  if (std::isnan(value)) return kNaNText;
  if (std::isinf(value)) return value < 0 ? kMinusInfinityText : kInfinityText;
  const ShortestDigits number = ShortestDigitsOf(value);
  const bool positional =
      number.exponent >= kLowestPositionalExponent && number.exponent <= kHighestPositionalExponent;
  return positional ? PositionalText(number) : ScientificText(number);
}

// The words of the values that are not numbers, in any case; false for other text.
template <typename Floating>
bool ReadWord(std::string_view word, Floating& value) {
  constexpr Floating kInfinity = std::numeric_limits<Floating>::infinity();
  if (SameName(word, kNaNText)) {
    value = std::numeric_limits<Floating>::quiet_NaN();
  } else if (SameName(word, kInfinityText) || SameName(word, "+Infinity")) {
    value = kInfinity;
  } else if (SameName(word, kMinusInfinityText)) {
    value = -kInfinity;
  } else {
    return false;
  }
  return true;
}

// The exponent's digits from `at`, up to a bound far beyond every type's range.
int64_t ReadExponent(std::string_view text, size_t& at) {
  // The cap of 2^40 is applied after each digit, so the multiplication by ten cannot overflow
  // however long the exponent is, and all its digits are still consumed. On return `at` is just
  // past the last digit, or npos when there was none.
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const size_t first = at;
  int64_t exponent = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    exponent = std::min<int64_t>(exponent * 10 + (text[at] - '0'), int64_t{1} << 40);
  if (at == first) at = std::string_view::npos;  // "e" without digits
  return negative ? -exponent : exponent;
}

// `nearest` does the rounding for the type, and `type` is the wording for the range error.
template <typename Floating>
Floating Parse(std::string_view text, Floating (*nearest)(const DecimalNumber&), const char* type) {
  const size_t begin = SkipSpaces(text, 0);
  size_t end = text.size();
  while (end > begin && text[end - 1] == ' ') --end;
  Floating value{};
  if (ReadWord(text.substr(begin, end - begin), value)) return value;

  // The scan runs on the whole text, not the trimmed part, so number.end can be used as a position
  // in `text`.
  const DecimalDigits number = ScanDecimalDigits(text);
  size_t at = number.end;
  int64_t exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) exponent = ReadExponent(text, ++at);
  // The npos test has to precede SkipSpaces, which would otherwise be given a position outside the
  // text. Only spaces may follow the number, so "1.5x" and "1e" are both refused.
  if (!number.HasDigits() || at == std::string_view::npos || SkipSpaces(text, at) != text.size())
    throw EDatabaseError("'" + std::string(text) + "' is not a valid floating point value");
  // The point is removed by joining both runs of digits and lowering the exponent by the length of
  // the fraction: "12.50e1" becomes 1250 × 10^-1, which is 125.
  const std::string digits = std::string(number.whole) + std::string(number.fraction);
  value = nearest({number.negative, digits, exponent - static_cast<int64_t>(number.fraction.size())});
  // A typed "Infinity" has already returned above, so an infinity here means that the number
  // overflowed, as "1e400" does for a double.
  if (std::isinf(value))
    throw EDatabaseError("'" + std::string(text) + "' is out of the range of a " + type + " value");
  return value;
}

// Uses positional notation at every magnitude, since ParseScaled takes no exponent: Text would
// give "1e+20" where this passes all 21 digits on and lets the range check there decide.
template <typename Floating>
TScaled ScaledFrom(Floating value, int scale) {
  if (!std::isfinite(value)) throw EDatabaseError("Numeric value out of range");
  return ParseScaled(PositionalText(ShortestDigitsOf(value)), scale);
}

}  // namespace

std::string DoubleText(double value) {
  return Text(value);
}

std::string SingleText(float value) {
  return Text(value);
}

double ParseDouble(std::string_view text) {
  return Parse(text, &NearestDouble, "double-precision");
}

float ParseSingle(std::string_view text) {
  return Parse(text, &NearestFloat, "single-precision");
}

TScaled ScaledFromDouble(double value, int scale) {
  return ScaledFrom(value, scale);
}

TScaled ScaledFromSingle(float value, int scale) {
  return ScaledFrom(value, scale);
}

// Through the exact number's text, which the reader takes correctly rounded.
double DoubleFromScaled(TScaled value) {
  return ParseDouble(ScaledText(value));
}

// Read directly as a float: narrowing the result of DoubleFromScaled instead would round twice and
// could end on a neighbouring float.
float SingleFromScaled(TScaled value) {
  return ParseSingle(ScaledText(value));
}

}  // namespace vora
