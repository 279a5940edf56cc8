// A plain window program: it opens one window, lets it be drawn, and ends with 0. It keeps the
// default library search, so beside a library planted under a system library's name it shows what
// such a program loads (the comparison for the gate in the planted-library scenario).
#include <windows.h>

#include "platform/win32/UniqueHandle.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = instance;
  window_class.lpszClassName = L"PlainWindow";
  RegisterClassW(&window_class);
  const vora::WindowHandle window(CreateWindowExW(0, L"PlainWindow", L"Plain window", WS_OVERLAPPEDWINDOW,
                                                  CW_USEDEFAULT, CW_USEDEFAULT, 200, 100, nullptr, nullptr,
                                                  instance, nullptr));
  ShowWindow(window.get(), SW_SHOWNORMAL);
  UpdateWindow(window.get());
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  return 0;
}
