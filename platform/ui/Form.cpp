// Building a form from its table, showing and closing it.
#include "platform/ui/Form.h"

#include <algorithm>

#include "platform/errors/TextError.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/FormWindowClass.h"

namespace vora {

Form::Form(Application& application) : application_(application) {
  // A second form finds the classes registered already; registering them again is refused harmlessly.
  RegisterWindowClasses(application.Instance());
}

Form::~Form() {
  application_.FormDestroyed(*this);
}

void Form::CreateFrame(const wchar_t* caption, SIZE client_size, const wchar_t* font_face, int font_points) {
  client_size_ = client_size;
  font_face_ = font_face;
  font_points_ = font_points;
  // Created hidden, centred on the primary monitor at its size for that monitor's DPI; the controls
  // are then created in place at that DPI.
  dpi_ = SystemDpi();
  MakeFonts();
  const RECT frame = PlacedFrame();
  // Owned by the application's window, which stands for the program on the taskbar: the form has no
  // button of its own.
  window_.reset(CreateWindowExW(kFormExStyle, kFormClass, caption, kFormStyle, frame.left, frame.top,
                                frame.right - frame.left, frame.bottom - frame.top, application_.Handle(),
                                nullptr, application_.Instance(), this));
  if (!window_) throw TextError("Cannot create the window");
  // Its caption shows the program's icon from the window class (FormMessages.cpp). A form has no
  // taskbar button, so it is given no icon of its own: setting one was a measurable part of start-up.
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  if (const UINT dpi = DpiForWindow(Handle()); dpi != dpi_) {
    // The monitor's DPI has changed since the user signed in.
    ApplyDpi(dpi);
    const RECT placed = PlacedFrame();
    SetWindowPos(Handle(), nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

HWND Form::AddControl(int id, ControlKind kind, HWND parent, Bounds bounds, const wchar_t* text,
                      const Look& look, Handler on_click) {
  const ControlWindowClass window_class = WindowClassOf(kind, look);
  const bool letters_face = NeedsLettersFace(look, text);
  const HFONT font = FontFor(look, letters_face);
  const RECT rect = ControlRect(kind, bounds, font, text);
  const HWND control =
      CreateWindowExW(window_class.ex_style, window_class.class_name, text, window_class.style, rect.left,
                      rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), application_.Instance(), nullptr);
  if (control == nullptr) throw TextError("Cannot create a control");
  // Some classes size themselves when created (the etched line takes a border): the table's size wins.
  RECT placed;
  GetWindowRect(control, &placed);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placed), 2);
  if (!EqualRect(&placed, &rect)) {
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  Control record;
  record.window = control;
  record.kind = kind;
  record.parent = parent;
  record.bounds = bounds;
  record.look = look;
  record.on_click = on_click;
  record.letters_face = letters_face;
  if (look.background.source == Colour::Source::kFixed) {
    record.own_background.reset(CreateSolidBrush(look.background.value));
  }
  if (kind == ControlKind::kEdit) {
    SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // no length limit
    if (look.password_char != 0) SendMessageW(control, EM_SETPASSWORDCHAR, look.password_char, 0);
    record.original_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
  }
  controls_.push_back(std::move(record));
  return control;
}

const Form::Control* Form::Find(HWND window) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [window](const Control& control) { return control.window == window; });
  return found == controls_.end() ? nullptr : &*found;
}

void Form::Show(int command) {
  if (on_show_ != nullptr) application_.Guard([this] { (this->*on_show_)(); });
  ShowWindow(Handle(), command);
  // The system may give the launcher's show command (a shortcut set to start hidden, maximised or
  // minimised) to the first show of a window it deems the program's main one in place of `command`.
  // The form comes up shown at its own size all the same: a minimised start is the application's
  // (Application::Run), and a form has nothing to show maximised. A second show is never replaced.
  if (!IsWindowVisible(Handle()) || IsZoomed(Handle()) || IsIconic(Handle())) ShowWindow(Handle(), command);
  UpdateWindow(Handle());
}

void Form::Close() {
  if (application_.MainForm() == this) {
    application_.Terminate();
  } else {
    ShowWindow(Handle(), SW_HIDE);
  }
}

}  // namespace vora
