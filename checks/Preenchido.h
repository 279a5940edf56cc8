#pragma once
// The filled-text test: a text is filled when it holds anything besides characters of code 0 to 32
// (control characters and the space); 127 and 128-255 are content.
#include <string_view>

namespace vora {

// True when the text holds something besides characters of code 0-32.
bool Preenchido(std::string_view text);

}  // namespace vora
