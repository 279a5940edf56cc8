#pragma once
// Per-monitor DPI: layouts are designed at 96 dots per inch and scaled in proportion.
#include <windows.h>

namespace vora {

inline constexpr UINT kDesignDpi = 96;

// A length at 96 DPI scaled to `dpi`, rounded to the nearest pixel.
inline int ScaleToDpi(int length, UINT dpi) {
  return MulDiv(length, static_cast<int>(dpi), kDesignDpi);
}

// The system DPI: that of the primary monitor when the user signed in.
UINT SystemDpi();

// The DPI of the monitor the window is on (the system DPI where the system cannot say per window).
UINT DpiForWindow(HWND window);

// The window rectangle that gives `client` for the style at `dpi`.
RECT WindowRectForClient(const RECT& client, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace vora
