#include "platform/ui/Form.h"

#include <algorithm>
#include <stdexcept>

namespace vora {
namespace {

constexpr wchar_t kFormClass[] = L"VoraForm";
constexpr wchar_t kPanelClass[] = L"VoraPanel";
constexpr wchar_t kPictureClass[] = L"VoraPicture";
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

void RegisterClasses(HINSTANCE instance, WNDPROC form_proc, WNDPROC panel_proc, WNDPROC picture_proc) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));

  window_class.lpfnWndProc = form_proc;
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kFormClass;
  RegisterClassExW(&window_class);

  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.hbrBackground = nullptr;
  window_class.lpfnWndProc = panel_proc;
  window_class.lpszClassName = kPanelClass;
  RegisterClassExW(&window_class);

  window_class.lpfnWndProc = picture_proc;
  window_class.lpszClassName = kPictureClass;
  RegisterClassExW(&window_class);
}

FontHandle MakeFont(const std::wstring& face, int points, int weight, UINT dpi) {
  return FontHandle(CreateFontW(-MulDiv(points, static_cast<int>(dpi), 72), 0, 0, 0, weight, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

// The size a text takes in a font on the window's display.
SIZE TextSize(HFONT font, std::wstring_view text) {
  const MemoryDc dc(nullptr);  // a screen-compatible DC of our own asks nothing of the window system
  const Selection selected(dc.get(), font);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.data(), static_cast<int>(text.size()), &size);
  return size;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

Form::Form(Application& application) : application_(application) {
  // A second form finds the classes registered already; registering them again is refused harmlessly.
  RegisterClasses(application.Instance(), &WindowProc, &PanelProc, &PictureProc);
}

Form::~Form() {
  application_.FormDestroyed(*this);
}

void Form::CreateFrame(const wchar_t* caption, int client_width, int client_height, const wchar_t* font_face,
                       int font_points) {
  client_width_ = client_width;
  client_height_ = client_height;
  font_face_ = font_face;
  font_points_ = font_points;
  // Created hidden, centred on the primary monitor at its size for that monitor's DPI; the controls
  // are then created in place at that DPI.
  dpi_ = SystemDpi();
  MakeFonts();
  const RECT frame = PlacedFrame();
  window_.reset(CreateWindowExW(kFormExStyle, kFormClass, caption, kFormStyle, frame.left, frame.top,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                application_.Instance(), this));
  if (!window_) throw std::runtime_error("Cannot create the window");
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  if (const UINT dpi = DpiForWindow(Handle()); dpi != dpi_) {
    // The monitor's DPI has changed since the user signed in.
    ApplyDpi(dpi);
    const RECT placed = PlacedFrame();
    SetWindowPos(Handle(), nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

HWND Form::AddControl(int id, ControlKind kind, HWND parent, Bounds bounds, int tab_order,
                      const wchar_t* text, const Look& look, Handler on_click) {
  const wchar_t* window_class = L"";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD ex_style = 0;
  switch (kind) {
    case ControlKind::kPanel:
      window_class = kPanelClass;
      style |= WS_CLIPSIBLINGS;
      ex_style = WS_EX_CONTROLPARENT;
      break;
    case ControlKind::kLabel:
      window_class = L"STATIC";
      style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
      break;
    case ControlKind::kPicture:
      window_class = kPictureClass;
      break;
    case ControlKind::kBevel:
      window_class = L"STATIC";
      style |= SS_ETCHEDHORZ;
      break;
    case ControlKind::kPushButton:
      window_class = L"BUTTON";
      style |= BS_PUSHBUTTON | WS_TABSTOP;
      break;
    case ControlKind::kEdit:
      window_class = L"EDIT";
      style |=
          ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | (look.password_char != 0 ? ES_PASSWORD : 0);
      break;
  }
  const RECT rect = ControlRect(kind, bounds, look, text);
  HWND control =
      CreateWindowExW(ex_style, window_class, text, style, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      application_.Instance(), nullptr);
  if (control == nullptr) throw std::runtime_error("Cannot create a control");
  // Some classes size themselves when created (the etched line takes a border): the table's size wins.
  RECT placed;
  GetWindowRect(control, &placed);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placed), 2);
  if (!EqualRect(&placed, &rect)) {
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(look)), FALSE);

  Control record;
  record.window = control;
  record.kind = kind;
  record.parent = parent;
  record.bounds = bounds;
  record.tab_order = tab_order;
  record.look = look;
  record.on_click = on_click;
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

void Form::MakeFonts() {
  font_ = MakeFont(font_face_, font_points_, FW_NORMAL, dpi_);
  bold_font_ = MakeFont(font_face_, font_points_, FW_BOLD, dpi_);
}

HFONT Form::FontOf(const Look& look) const {
  return look.bold ? bold_font_.get() : font_.get();
}

RECT Form::ControlRect(ControlKind kind, const Bounds& bounds, const Look& look,
                       std::wstring_view text) const {
  SIZE size{ScaleToDpi(bounds.width, dpi_), ScaleToDpi(bounds.height, dpi_)};
  if (kind == ControlKind::kLabel) {
    // Labels fit their text; glyphs do not all scale evenly, so a text may need a pixel or two more.
    const SIZE needed = TextSize(FontOf(look), text);
    size = {std::max(size.cx, needed.cx), std::max(size.cy, needed.cy)};
  }
  const int left = ScaleToDpi(bounds.left, dpi_);
  const int top = ScaleToDpi(bounds.top, dpi_);
  return {left, top, left + size.cx, top + size.cy};
}

RECT Form::PlacedFrame() const {
  const RECT client{0, 0, ScaleToDpi(client_width_, dpi_), ScaleToDpi(client_height_, dpi_)};
  const RECT frame = WindowRectForClient(client, kFormStyle, kFormExStyle, dpi_);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& screen = monitor.rcMonitor;
  const int left = screen.left + (screen.right - screen.left - width) / 2;
  const int top = screen.top + (screen.bottom - screen.top - height) / 2;
  return {left, top, left + width, top + height};
}

void Form::ApplyDpi(UINT dpi) {
  dpi_ = dpi;
  MakeFonts();
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  for (Control& control : controls_) {
    control.picture.reset();  // drawn again at the new size when next painted
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control.look)), FALSE);
    const RECT rect = ControlRect(control.kind, control.bounds, control.look, WindowText(control.window));
    SetWindowPos(control.window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(control.window, nullptr, TRUE);
  }
  const RECT frame = PlacedFrame();
  SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Show() {
  if (on_show_ != nullptr) application_.Guard([this] { (this->*on_show_)(); });
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
}

void Form::Close() {
  if (application_.MainForm() == this) {
    application_.Terminate();
  } else {
    ShowWindow(Handle(), SW_HIDE);
  }
}

const Form::Control* Form::Find(HWND window) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [window](const Control& control) { return control.window == window; });
  return found == controls_.end() ? nullptr : &*found;
}

HBRUSH Form::BackgroundBrush(const Control& control) const {
  switch (control.look.background.source) {
    case Colour::Source::kFixed:
      return control.own_background.get();
    case Colour::Source::kSystem:
      return GetSysColorBrush(static_cast<int>(control.look.background.value));
    case Colour::Source::kParent:
      break;
  }
  if (const Control* parent = Find(control.parent)) return BackgroundBrush(*parent);
  return GetSysColorBrush(COLOR_BTNFACE);
}

COLORREF Form::BackgroundColour(HWND window) const {
  const Control* control = Find(window);
  while (control != nullptr && control->look.background.source == Colour::Source::kParent) {
    control = Find(control->parent);
  }
  return control == nullptr ? GetSysColor(COLOR_BTNFACE) : control->look.background.Resolve();
}

void Form::Click(const Control& control) {
  if (control.on_click != nullptr) application_.Guard([this, &control] { (this->*control.on_click)(); });
}

void Form::RestoreFocus() {
  HWND target = saved_focus_;
  if (target == nullptr || !IsWindow(target) || !IsChild(Handle(), target) || !IsWindowVisible(target) ||
      !IsWindowEnabled(target)) {
    // The first control in tab order that can take the focus.
    target = GetNextDlgTabItem(Handle(), nullptr, FALSE);
  }
  if (target != nullptr) SetFocus(target);
}

LRESULT Form::ColourStatic(HDC dc, HWND control_window) {
  const Control* control = Find(control_window);
  if (control == nullptr)
    return DefWindowProcW(Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control_window));
  SetTextColor(dc, control->look.text.Resolve());
  SetBkColor(dc, BackgroundColour(control->parent));
  const Control* parent = Find(control->parent);
  return reinterpret_cast<LRESULT>(parent != nullptr ? BackgroundBrush(*parent)
                                                     : GetSysColorBrush(COLOR_BTNFACE));
}

void Form::PaintPanel(HWND panel) {
  const PaintScope paint(panel);
  RECT rect;
  GetClientRect(panel, &rect);
  if (const Control* control = Find(panel)) FillRect(paint.get(), &rect, BackgroundBrush(*control));
  DrawEdge(paint.get(), &rect, BDR_RAISEDINNER, BF_RECT);
}

void Form::PaintPicture(HWND picture) {
  const PaintScope paint(picture);
  const HDC dc = paint.get();
  RECT rect;
  GetClientRect(picture, &rect);
  const Control* control = Find(picture);
  const Control* parent = control != nullptr ? Find(control->parent) : nullptr;
  FillRect(dc, &rect, parent != nullptr ? BackgroundBrush(*parent) : GetSysColorBrush(COLOR_BTNFACE));
  // Pictures are drawn when first painted, as a stored picture is decoded when first drawn: the
  // window shows no later for them, and a window that closes at once never draws them.
  if (control != nullptr && !control->picture && control->look.picture != nullptr) {
    control->picture = control->look.picture(dpi_);
  }
  if (control != nullptr && control->picture) {
    BITMAP bitmap{};
    GetObjectW(control->picture.get(), sizeof bitmap, &bitmap);
    MemoryDc source(dc);
    source.Select(control->picture.get());
    // Natural size from the top-left corner; what lies beyond the box is cut off.
    BitBlt(dc, 0, 0, std::min<int>(bitmap.bmWidth, rect.right), std::min<int>(bitmap.bmHeight, rect.bottom),
           source.get(), 0, 0, SRCCOPY);
  }
}

void Form::PaintEditFrame(HWND edit) {
  // A flat, thin grey frame in place of the sunken border.
  const WholeWindowDc dc(edit);
  RECT rect;
  GetWindowRect(edit, &rect);
  OffsetRect(&rect, -rect.left, -rect.top);
  FrameRect(dc.get(), &rect, GetSysColorBrush(COLOR_BTNSHADOW));
}

LRESULT Form::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND window = Handle();
  switch (message) {
    case WM_COMMAND: {
      const auto source = reinterpret_cast<HWND>(lparam);
      if (source != nullptr) {
        const Control* control = Find(source);
        if (control != nullptr && HIWORD(wparam) == BN_CLICKED) Click(*control);
      } else if (LOWORD(wparam) == IDOK) {
        // Enter: there is no default button, so it presses only a button that has the focus.
        const Control* focused = Find(GetFocus());
        if (focused != nullptr && focused->kind == ControlKind::kPushButton) Click(*focused);
      }
      return 0;  // Escape (IDCANCEL): no cancel button, nothing happens
    }
    case WM_CTLCOLORSTATIC:
      return ColourStatic(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus)) saved_focus_ = focus;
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
    case WM_DPICHANGED: {
      ApplyDpi(LOWORD(wparam));
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

Form* Form::FromWindow(HWND window) {
  const HWND root = GetAncestor(window, GA_ROOT);
  if (root == nullptr || GetWindowLongPtrW(root, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowProc)) {
    return nullptr;
  }
  return reinterpret_cast<Form*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr || form->Handle() != window) return DefWindowProcW(window, message, wparam, lparam);
  return form->HandleMessage(message, wparam, lparam);
}

LRESULT CALLBACK Form::PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      // What the panel's controls report belongs to the window.
      return SendMessageW(GetParent(window), message, wparam, lparam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (Form* form = FromWindow(window)) {
        form->PaintPanel(window);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK Form::PictureProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (Form* form = FromWindow(window)) {
        form->PaintPicture(window);
        return 0;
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
  if (control == nullptr || control->original_proc == nullptr)
    return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCPAINT) {
    form->PaintEditFrame(window);
    return 0;
  }
  return CallWindowProcW(control->original_proc, window, message, wparam, lparam);
}

}  // namespace vora
