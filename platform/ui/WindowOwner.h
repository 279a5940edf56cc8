#pragma once
// The object a window procedure serves: passed as the window's creation parameter and kept with the
// window from its first message on.
#include <windows.h>

namespace vora {

// The object of `window`, once the window is its own (Handle() answers it); null before.
template <typename Owner>
Owner* WindowOwner(HWND window, UINT message, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return owner != nullptr && owner->Handle() == window ? owner : nullptr;
}

}  // namespace vora
