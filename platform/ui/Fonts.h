#pragma once
// Fonts made for a DPI, the size a text takes in one, and whether one can show a text's letters.
#include <windows.h>

#include <string_view>

#include "platform/win32/UniqueHandle.h"

namespace vora {

// The system's TrueType sans serif (what dialog boxes use), which holds the letters of every ANSI
// code page: it draws a text whose letters a form's own face lacks.
inline constexpr wchar_t kLettersFallbackFace[] = L"MS Shell Dlg 2";

// `points` high at `dpi` (8 points are 11 pixels at 96 DPI).
FontHandle MakeFont(const wchar_t* face, int points, int weight, UINT dpi);

// The size `text` takes in `font` on the display.
SIZE TextSize(HFONT font, std::wstring_view text);

// Whether `font` draws every letter of `text` as itself. A bitmap font is made for one code page and
// draws a bar for a letter outside it, whatever the wide-character call; an outline font draws the
// letters it has glyphs for.
bool FontShowsText(HFONT font, std::wstring_view text);

}  // namespace vora
