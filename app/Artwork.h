#pragma once
// The window's two pictures, drawn by the program itself at the size they have at a given DPI
// (their natural size at 96 DPI), so the executable carries no picture data.
#include <windows.h>

#include "platform/win32/UniqueHandle.h"

namespace vora {

inline constexpr int kLogoWidth = 124;
inline constexpr int kLogoHeight = 48;
inline constexpr int kEmblemWidth = 192;
inline constexpr int kEmblemHeight = 184;

// The maker's logo: a mark and the name "Quenaro Sistemas" on white. 24-bit, 124 x 48 at 96 DPI.
BitmapHandle DrawMakerLogo(UINT dpi);

// A pale bird emblem on white. 24-bit, 192 x 184 at 96 DPI.
BitmapHandle DrawBirdEmblem(UINT dpi);

}  // namespace vora
