#pragma once
// The application object: one per process. It owns the main window and the other objects the
// start-up creates, holds the title, runs the event loop until termination is requested, and
// reports errors that escape an event handler. Its own window carries the title: the text of the
// program's taskbar button and of Alt+Tab. That window owns every form, so no form has a button.
#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/win32/UniqueHandle.h"

namespace vora {

class Form;

class Application {
 public:
  explicit Application(HINSTANCE instance);
  // Destroys what it owns, last created first.
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  HINSTANCE Instance() const { return instance_; }
  // Taken from the executable's file name (see ApplicationTitleFromPath); the caption of every
  // message box the program shows.
  const std::wstring& Title() const { return title_; }
  // The application's window: top-level, of no size, with the title as its text; the owner of the
  // forms. Shown when the application runs.
  HWND Handle() const { return window_.get(); }

  // Creates an object owned by the application; the first form created becomes the main window.
  // Objects whose constructor takes the application first are given it.
  template <typename T, typename... Args>
  T* Create(Args&&... args) {
    auto owned = std::make_unique<Owned<T>>(*this, std::forward<Args>(args)...);
    T* object = &owned->object;
    owned_.push_back(std::move(owned));
    if constexpr (std::is_base_of_v<Form, T>) AdoptMainForm(*object);
    return object;
  }

  // Shows the application's window and the main window, then processes events until termination
  // has been requested.
  void Run();
  // Queues the end of the event loop and returns at once: the running handler carries on to its end.
  void Terminate();
  // Minimises the program to its taskbar button; the system hides the windows the application owns
  // and shows them again when the button is pressed.
  void Minimize();

  // The plain message box: modal, the text with one "OK" button (Enter and Escape press it too), no
  // icon, centred on the screen, the title as caption.
  void ShowMessage(std::wstring_view text) const;
  // Runs an event handler; an error that escapes it goes to the default error report.
  template <typename Handler>
  void Guard(Handler&& handler) const noexcept {
    try {
      std::forward<Handler>(handler)();
    } catch (...) {
      HandleException(std::current_exception());
    }
  }
  // The default error report: an error message box with the error's text under the title. The
  // silent abort is not reported.
  void HandleException(std::exception_ptr error) const noexcept;

  Form* MainForm() const { return main_form_; }
  void FormDestroyed(const Form& form);

 private:
  struct OwnedBase {
    virtual ~OwnedBase() = default;
  };
  template <typename T>
  struct Owned final : OwnedBase {
    template <typename... Args>
    explicit Owned(Application& application, Args&&... args)
        : object(Make(application, std::forward<Args>(args)...)) {}
    template <typename... Args>
    static T Make(Application& application, Args&&... args) {
      if constexpr (std::is_constructible_v<T, Application&, Args...>) {
        return T(application, std::forward<Args>(args)...);
      } else {
        return T(std::forward<Args>(args)...);
      }
    }
    T object;
  };

  void AdoptMainForm(Form& form);
  HWND MessageOwner() const;

  // The application's window (ApplicationWindow.cpp).
  void CreateOwnWindow();
  // Shows it as the launcher asks where that makes sense; true for a minimised start.
  bool ShowOwnWindow();
  // Hides (minimised) or shows again (restored) the windows of the program: the main window and
  // what the application's window and the main window own.
  void ShowProgramWindows(bool shown);
  // The window the user works in: a message box that is up, else the main window.
  HWND WorkingWindow() const;
  // Its messages, one handler each: activated (or deactivated), the activation passed on to the
  // working window, minimised or restored, closed from the taskbar button's menu.
  void Activated(WORD state, bool minimised);
  void PassActivation();
  void Resized(WPARAM kind);
  void CloseRequested();
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HINSTANCE instance_;
  std::wstring title_;
  WindowHandle window_;  // before what it owns: destroyed after the forms
  Form* main_form_ = nullptr;
  std::vector<std::unique_ptr<OwnedBase>> owned_;
};

}  // namespace vora
