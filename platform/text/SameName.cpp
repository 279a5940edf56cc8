/*
 * Compares and orders names byte by byte after folding A-Z to lower case, so equality and map
 * order follow the same rule.
 */
#include "platform/text/SameName.h"

#include <algorithm>

namespace vora {

namespace {
unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}
}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  // Given both ends, equal also returns false when the lengths differ.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Folded(x) == Folded(y); });
}

std::string InCapitals(std::string_view name) {
  std::string capitals(name);
  for (char& c : capitals)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return capitals;
}

// Because letters fold to lower case, "_" (95) sorts before "B", which counts as "b" (98).
bool NameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Folded(x) < Folded(y); });
}

}  // namespace vora
