#include "platform/ui/Application.h"

#include "platform/ui/ApplicationTitle.h"
#include "platform/ui/Form.h"
#include "platform/ui/SilentAbort.h"
#include "platform/win32/ModulePath.h"

namespace vora {
namespace {

// Error texts are ANSI code-page bytes; the message box takes wide characters.
std::wstring FromAnsi(std::string_view text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace

Application::Application(HINSTANCE instance)
    : instance_(instance), title_(ApplicationTitleFromPath(ModulePath())) {
  CreateOwnWindow();
}

Application::~Application() {
  while (!owned_.empty()) owned_.pop_back();
}

void Application::AdoptMainForm(Form& form) {
  if (main_form_ == nullptr) main_form_ = &form;
}

void Application::FormDestroyed(const Form& form) {
  if (main_form_ == &form) main_form_ = nullptr;
}

void Application::Run() {
  if (main_form_ == nullptr) return;
  if (ShowOwnWindow()) {
    // Started minimised: the main window waits behind the taskbar button until it is pressed.
    main_form_->Show(SW_SHOWNOACTIVATE);
    ShowProgramWindows(false);
  } else {
    main_form_->Show();
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab, Shift+Tab, Enter and Escape are handled as in a dialog box.
    if (main_form_ != nullptr && IsDialogMessageW(main_form_->Handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Application::Terminate() {
  PostQuitMessage(0);
}

HWND Application::MessageOwner() const {
  // The main window once it is shown; before that the application's window, so that a box shown
  // while the main window is being made has no taskbar button of its own either.
  if (main_form_ != nullptr && IsWindowVisible(main_form_->Handle())) return main_form_->Handle();
  return IsWindowVisible(Handle()) ? Handle() : nullptr;
}

void Application::ShowMessage(std::wstring_view text) const {
  const std::wstring message(text);
  MessageBoxW(MessageOwner(), message.c_str(), title_.c_str(), MB_OK | MB_APPLMODAL);
}

void Application::HandleException(std::exception_ptr error) const noexcept {
  std::wstring text;
  try {
    std::rethrow_exception(error);
  } catch (const SilentAbort&) {
    return;
  } catch (const std::exception& e) {
    text = FromAnsi(e.what());
  } catch (...) {
    text = L"Unknown error";
  }
  MessageBoxW(MessageOwner(), text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
}

}  // namespace vora
