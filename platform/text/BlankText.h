#pragma once
// The program's one rule of blank text: characters of code 0 to 32 (control characters and the
// space) are blank; code 127 and codes 128-255 are content.
#include <string>
#include <string_view>

namespace vora {

bool IsBlankCharacter(char c);

// True when the text holds nothing but characters of code 0-32 (or nothing at all).
bool IsBlankText(std::string_view text);

// The text without characters of code 0-32 at both ends.
std::string TrimBlanks(std::string_view text);

}  // namespace vora
