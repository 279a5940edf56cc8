// Hooks a scenario sets for the whole desktop (SetWindowsHookEx with this library and no thread), which
// the system loads into every program they run in, the gate included. Each stands in for what Windows
// does and Wine does not:
//   RefuseApplicationWindow (WH_CBT)  the application's own window (class "VoraApplication") cannot
//       be created, as when the session's window quota is used up or the process may not use the
//       desktop it was started on.
#include <windows.h>

#include <cwchar>

namespace {

bool HasClass(HWND window, const wchar_t* class_name) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return std::wcscmp(name, class_name) == 0;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    RefuseApplicationWindow(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND && HasClass(reinterpret_cast<HWND>(wparam), L"VoraApplication")) return 1;
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
