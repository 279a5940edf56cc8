#pragma once
// Fonts made for a DPI, and the size a text takes in one.
#include <windows.h>

#include <string_view>

#include "platform/win32/UniqueHandle.h"

namespace vora {

// `points` high at `dpi` (8 points are 11 pixels at 96 DPI).
FontHandle MakeFont(const wchar_t* face, int points, int weight, UINT dpi);

// The size `text` takes in `font` on the display.
SIZE TextSize(HFONT font, std::wstring_view text);

}  // namespace vora
