/*
 * Tests and trims blank text by character code, independent of the locale.
 */
#include "platform/text/BlankText.h"

#include <algorithm>

namespace vora {

bool IsBlankCharacter(char c) {
  // Without the cast, codes 128-255 would be negative where char is signed and would count as
  // blank.
  return static_cast<unsigned char>(c) <= 32;
}

bool IsBlankText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsBlankCharacter);
}

std::string TrimBlanks(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlankCharacter);
  // The backward search stops at first, so all-blank text gives an empty string.
  const auto last =
      std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), IsBlankCharacter).base();
  return std::string(first, last);
}

}  // namespace vora
