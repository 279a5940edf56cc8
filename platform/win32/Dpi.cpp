#include "platform/win32/Dpi.h"

#include "platform/win32/EntryPoint.h"
#include "platform/win32/UniqueHandle.h"

namespace vora {
namespace {

// Present from Windows 10 1607 on, and not declared for the systems this program supports: looked up
// by name with their types as that system declares them.
HMODULE User32() {
  return GetModuleHandleW(L"user32.dll");
}

}  // namespace

UINT SystemDpi() {
  const auto get_dpi_for_system = EntryPoint<UINT WINAPI()>(User32(), "GetDpiForSystem");
  if (get_dpi_for_system != nullptr) {
    if (const UINT dpi = get_dpi_for_system(); dpi != 0) return dpi;
  }
  const WindowDcHandle screen(nullptr);
  return static_cast<UINT>(GetDeviceCaps(screen.get(), LOGPIXELSY));
}

UINT DpiForWindow(HWND window) {
  const auto get_dpi_for_window = EntryPoint<UINT WINAPI(HWND)>(User32(), "GetDpiForWindow");
  if (get_dpi_for_window != nullptr) {
    if (const UINT dpi = get_dpi_for_window(window); dpi != 0) return dpi;
  }
  return SystemDpi();
}

RECT WindowRectForClient(const RECT& client, DWORD style, DWORD ex_style, UINT dpi) {
  const auto adjust_for_dpi =
      EntryPoint<BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT)>(User32(), "AdjustWindowRectExForDpi");
  RECT rect = client;
  if (adjust_for_dpi == nullptr || !adjust_for_dpi(&rect, style, FALSE, ex_style, dpi)) {
    rect = client;
    AdjustWindowRectEx(&rect, style, FALSE, ex_style);
  }
  return rect;
}

}  // namespace vora
