/*
 * Scans a number from left to right with one moving index. The digit views point into the caller's
 * text, which must outlive the result.
 */
#include "platform/text/DecimalDigits.h"

namespace vora {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view DigitsAt(std::string_view text, size_t& at) {
  const size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return text.substr(start, at - start);
}

}  // namespace

size_t SkipSpaces(std::string_view text, size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// "  -12.50x" gives negative, whole "12", fraction "50" and end 8, the place of the "x".
DecimalDigits ScanDecimalDigits(std::string_view text) {
  DecimalDigits number;
  size_t at = SkipSpaces(text, 0);
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number.negative = text[at++] == '-';
  number.whole = DigitsAt(text, at);
  if (at < text.size() && text[at] == '.') {
    number.point = true;
    ++at;
    number.fraction = DigitsAt(text, at);
  }
  number.end = at;
  return number;
}

}  // namespace vora
