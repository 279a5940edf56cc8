#pragma once
// The filled-text test and the trimming the gate applies to typed fields: characters of code 0 to 32
// (control characters and the space) do not count at either end; 127 and 128-255 are content.
#include <string>
#include <string_view>

namespace vora {

// The text without characters of code 0-32 at both ends.
std::string TrimBlanks(std::string_view text);

// True when the text holds something besides characters of code 0-32.
bool Preenchido(std::string_view text);

}  // namespace vora
