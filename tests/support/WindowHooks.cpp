// Hooks a scenario sets for the whole desktop (SetWindowsHookEx with this library and no thread), which
// the system loads into every program they run in, the gate included. Each stands in for what Windows
// does and Wine does not:
//   RefuseApplicationWindow (WH_CBT)  the application's own window (class "VoraApplication") cannot
//       be created, as when the session's window quota is used up or the process may not use the
//       desktop it was started on.
//   GiveLaunchersShowCommandToTheForm (WH_CALLWNDPROC)  the launcher's show command (STARTUPINFO) is
//       applied to the first show of the form (class "VoraForm"), as Windows applies it to the first
//       window shown that it deems the program's main one, in place of the command the program gave.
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

extern "C" __declspec(dllexport) LRESULT CALLBACK
    GiveLaunchersShowCommandToTheForm(int code, WPARAM wparam, LPARAM lparam) {
  static bool given = false;  // this library's own state in each process: once, at the first show
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && !given && call->message == WM_SHOWWINDOW && call->wParam != FALSE &&
      HasClass(call->hwnd, L"VoraForm")) {
    given = true;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0) ShowWindow(call->hwnd, startup.wShowWindow);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
