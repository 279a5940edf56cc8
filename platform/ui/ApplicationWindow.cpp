// The application's own window: it carries the title on the taskbar and in Alt+Tab, owns the forms,
// takes the launcher's show command and hands the activation on to the window the user works in.
#include <exception>

#include "platform/errors/TextError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ProgramIcon.h"
#include "platform/ui/WindowOwner.h"

namespace vora {
namespace {

constexpr wchar_t kApplicationClass[] = L"VoraApplication";
// A caption and a system menu give the taskbar button its menu (minimise, restore, close); it has no
// size, so nothing of it is seen on the screen.
constexpr DWORD kApplicationStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS;
// Posted when the window is activated: the activation goes on once the system has finished giving it.
constexpr UINT kPassActivation = WM_APP;

bool IsMinimiseCommand(WORD command) {
  return command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE ||
         command == SW_FORCEMINIMIZE;
}

}  // namespace

void Application::CreateOwnWindow() {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.hInstance = instance_;
  window_class.lpfnWndProc = &WindowProc;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = kApplicationClass;
  // Its taskbar button and Alt+Tab show the program's icon.
  UseProgramIcon(window_class);
  RegisterClassExW(&window_class);  // a second application finds it registered already
  // In the middle of the screen, where the system draws a restore from the taskbar as coming from.
  const int left = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int top = GetSystemMetrics(SM_CYSCREEN) / 2;
  window_.reset(CreateWindowExW(0, kApplicationClass, title_.c_str(), kApplicationStyle, left, top, 0, 0,
                                nullptr, nullptr, instance_, this));
  if (!window_) throw TextError("Cannot create the application window");
  SetProgramIcon(window_.get());
}

bool Application::ShowOwnWindow() {
  // The launcher's show command (a shortcut set to start minimised, say). Only a minimised start is
  // kept: a hidden one would leave a gate nobody can see waiting for input, and this window has
  // nothing to show maximised. This is the process's first show, which the system may replace with
  // the launcher's command itself: the result is put right. It does not take the activation: the
  // main window, shown next, takes it, so the start makes one activation, not two, and the main
  // window is on the screen before the activation's work is done.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  const bool minimised =
      (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 && IsMinimiseCommand(startup.wShowWindow);
  const int command = minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE;
  ShowWindow(Handle(), command);
  if (!IsWindowVisible(Handle()) || IsZoomed(Handle()) || (!minimised && IsIconic(Handle()))) {
    ShowWindow(Handle(), command);
  }
  return minimised;
}

void Application::ShowProgramWindows(bool shown) {
  // The system hides and shows again the windows this one owns, not under every emulation of it
  // (doing it twice is harmless), and never a message box that the main window owns.
  ShowOwnedPopups(Handle(), shown ? TRUE : FALSE);
  if (main_form_ != nullptr) ShowOwnedPopups(main_form_->Handle(), shown ? TRUE : FALSE);
}

void Application::Minimize() {
  ShowWindow(Handle(), SW_MINIMIZE);
}

HWND Application::WorkingWindow() const {
  const HWND owner =
      main_form_ != nullptr && IsWindowVisible(main_form_->Handle()) ? main_form_->Handle() : Handle();
  // A message box the window owns, if it was the last one active.
  const HWND popup = GetLastActivePopup(owner);
  if (popup != nullptr && popup != owner && IsWindowVisible(popup) && IsWindowEnabled(popup)) return popup;
  return owner != Handle() && IsWindowEnabled(owner) ? owner : nullptr;
}

void Application::Activated(WORD state, bool minimised) {
  // Pressing the taskbar button or choosing the title in Alt+Tab activates this window, which nobody
  // can see: the activation goes on to the main window or its message box. Activated while minimised
  // (Windows activates a minimised program's button first, then restores it), the activation goes on
  // once it is restored.
  if (state != WA_INACTIVE && !minimised) PostMessageW(Handle(), kPassActivation, 0, 0);
}

void Application::PassActivation() {
  // Only while this window still has it: the activation may have moved on before this message came.
  if (GetActiveWindow() != Handle()) return;
  if (const HWND working = WorkingWindow()) SetActiveWindow(working);
}

void Application::Resized(WPARAM kind) {
  // Minimised, the program is its taskbar button alone; restored, its windows come back and the
  // activation goes on to the one the user works in, however the restore came.
  if (kind == SIZE_MINIMIZED) {
    ShowProgramWindows(false);
  } else if (kind == SIZE_RESTORED) {
    ShowProgramWindows(true);
    PostMessageW(Handle(), kPassActivation, 0, 0);
  }
}

void Application::CloseRequested() {
  // Close from the taskbar button's menu: as closing the main window.
  if (main_form_ != nullptr) {
    main_form_->Close();
  } else {
    Terminate();
  }
}

LRESULT Application::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ACTIVATE:
      Activated(LOWORD(wparam), HIWORD(wparam) != 0);
      return 0;
    case kPassActivation:
      PassActivation();
      return 0;
    case WM_SIZE:
      Resized(wparam);
      return 0;
    case WM_CLOSE:
      CloseRequested();
      return 0;
    default:
      return DefWindowProcW(Handle(), message, wparam, lparam);
  }
}

LRESULT CALLBACK Application::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Application* application = WindowOwner<Application>(window, message, lparam);
  if (application == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  // No error leaves a window procedure (see FormMessages.cpp).
  try {
    return application->HandleMessage(message, wparam, lparam);
  } catch (...) {
    application->HandleException(std::current_exception());
    return 0;
  }
}

}  // namespace vora
