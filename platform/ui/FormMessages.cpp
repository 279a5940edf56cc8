// How messages reach a form: its window classes, its window procedures and what it does with each
// message. No error leaves a window procedure: unwinding through the system's code that called it is
// not possible everywhere (the 32-bit runtime cannot), and would end the process with a non-zero code.
#include "platform/ui/Form.h"

#include <exception>

#include "platform/ui/ControlWindow.h"
#include "platform/ui/FormWindowClass.h"
#include "platform/ui/WindowOwner.h"

namespace vora {

void Form::RegisterWindowClasses(HINSTANCE instance) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));

  window_class.lpfnWndProc = &WindowProc;
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kFormClass;
  RegisterClassExW(&window_class);

  // Panels and pictures: one procedure, which leaves their painting to the form.
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.hbrBackground = nullptr;
  window_class.lpfnWndProc = &DrawnControlProc;
  for (const wchar_t* name : {kPanelClass, kPictureClass}) {
    window_class.lpszClassName = name;
    RegisterClassExW(&window_class);
  }
}

Form* Form::FromWindow(HWND window) {
  const HWND root = GetAncestor(window, GA_ROOT);
  if (root == nullptr || GetWindowLongPtrW(root, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowProc)) {
    return nullptr;
  }
  return reinterpret_cast<Form*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

template <typename Work>
LRESULT Form::Deliver(HWND window, UINT message, Work&& work) noexcept {
  try {
    return work();
  } catch (...) {
    // A paint that failed is not asked for again at once (the report's own message loop would).
    if (message == WM_PAINT) ValidateRect(window, nullptr);
    application_.HandleException(std::current_exception());
    return 0;
  }
}

LRESULT Form::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      Command(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_CTLCOLORSTATIC:
      return ColourStatic(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        SaveFocus();
      } else if (HIWORD(wparam) == 0) {
        RestoreFocus();
      }
      return 0;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DPICHANGED:
      DpiChanged(LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_SYSCOMMAND:
      // The main window has no taskbar button of its own: minimising it minimises the application.
      if ((wparam & 0xFFF0) == SC_MINIMIZE && application_.MainForm() == this) {
        application_.Minimize();
        return 0;
      }
      return DefWindowProcW(Handle(), message, wparam, lparam);
    default:
      return DefWindowProcW(Handle(), message, wparam, lparam);
  }
}

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Form* form = WindowOwner<Form>(window, message, lparam);
  if (form == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return form->Deliver(window, message, [&] { return form->HandleMessage(message, wparam, lparam); });
}

LRESULT CALLBACK Form::DrawnControlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      // What the controls inside a panel report belongs to the window.
      return SendMessageW(GetParent(window), message, wparam, lparam);
    case WM_ERASEBKGND:
      return 1;  // painted whole on WM_PAINT
    case WM_PAINT:
      if (Form* form = FromWindow(window)) {
        return form->Deliver(window, message, [&] {
          form->PaintDrawnControl(window);
          return LRESULT{0};
        });
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK Form::EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Form* form = FromWindow(window);
  const Control* control = form != nullptr ? form->Find(window) : nullptr;
  if (control == nullptr || control->original_proc == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (message == WM_NCPAINT) {
    return form->Deliver(window, message, [&] {
      form->PaintEditFrame(window);
      return LRESULT{0};
    });
  }
  return CallWindowProcW(control->original_proc, window, message, wparam, lparam);
}

}  // namespace vora
