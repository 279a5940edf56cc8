#pragma once
// The digits of a decimal number as written, read alike by the program's two number readers (the
// exact numbers of the dataset layer and the Windows version number): spaces (code 32 only), an
// optional sign, the digits before a full stop, the full stop, the digits after it. What may follow,
// and how the digits are rounded, is each reader's own.
#include <cstddef>
#include <string_view>

namespace vora {

struct DecimalDigits {
  bool negative = false;
  std::string_view whole;     // the digits before the full stop
  bool point = false;         // whether a full stop was written
  std::string_view fraction;  // the digits after it
  size_t end = 0;             // where the reading stopped

  bool HasDigits() const { return !whole.empty() || !fraction.empty(); }
};

DecimalDigits ScanDecimalDigits(std::string_view text);

// The place of the first character from `at` on that is not a space (code 32).
size_t SkipSpaces(std::string_view text, size_t at);

}  // namespace vora
