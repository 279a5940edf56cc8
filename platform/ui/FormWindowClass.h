#pragma once
// The Windows class and styles of a form's own window.
#include <windows.h>

namespace vora {

inline constexpr wchar_t kFormClass[] = L"VoraForm";
// A caption with a close box and a minimise box; its size follows its content.
inline constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
inline constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

}  // namespace vora
