/*
 * Appends length-prefixed items to the block, with numbers going through the same path as texts.
 */
#include "platform/firebird/ParameterBlock.h"

namespace vora {

void ParameterBlock::Add(char item, std::string_view value) {
  constexpr std::size_t kLongestValue = 255;
  if (value.size() > kLongestValue) throw SettingsError("Parameter value longer than 255 bytes");
  bytes_ += item;
  // Lengths above 127 keep their bit pattern in the char.
  bytes_ += static_cast<char>(value.size());
  bytes_ += value;
}

void ParameterBlock::AddNumber(char item, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // With isc_dpb_page_size, 4096 is appended as 4, 4, 0, 16, 0, 0.
  const char number[] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                         static_cast<char>((bits >> 16) & 0xFF), static_cast<char>((bits >> 24) & 0xFF)};
  Add(item, std::string_view(number, sizeof number));
}

}  // namespace vora
