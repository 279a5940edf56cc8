/*
 * Creates a top-level window with child controls, keeps a record of each control and answers the
 * messages that paint, colour, click and focus them. CreateFrame comes first, then AddControl for
 * the controls, then FinishLayout, which sets the tab order, sizes everything and centres the
 * window. Bounds are stored unscaled, so ApplyDpi can lay the window out afresh when the DPI
 * changes. The window procedures reach their Form through the root window's user data and look the
 * control up in controls_.
 */
#include "platform/Form.h"

#include <algorithm>
#include <stdexcept>

namespace vora {
namespace {

constexpr wchar_t kFormClass[] = L"VoraForm";
constexpr wchar_t kPanelClass[] = L"VoraPanel";
constexpr wchar_t kPictureClass[] = L"VoraPicture";
// Without a sizing border or a maximise box the user cannot change the client size, for which the
// control positions are fixed. WS_CLIPCHILDREN keeps the frame's background from being painted
// over the controls.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

void RegisterClasses(HINSTANCE instance, WNDPROC form_proc, WNDPROC panel_proc, WNDPROC picture_proc) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));

  window_class.lpfnWndProc = form_proc;
  // A system colour given as a class brush is its index plus one, so that index 0 differs from a
  // null brush.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kFormClass;
  RegisterClassExW(&window_class);

  // The structure is reused, so these settings hold for panels and pictures alike. They have no
  // class brush because their paint methods fill the whole area, and they repaint whole when
  // resized.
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
  // A negative height asks for the height of the characters instead of the line cell. There are 72
  // points to the inch: 9 points at 144 DPI give 9 * 144 / 72 = 18, passed as -18.
  return FontHandle(CreateFontW(-MulDiv(points, static_cast<int>(dpi), 72), 0, 0, 0, weight, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

// The size a control's text takes in a font.
SIZE TextSize(HWND control, HFONT font) {
  // One element more than the text length leaves room for the terminating NUL; the resize below
  // cuts the buffer to what was copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  const WindowDc dc(control);
  const Selection selected(dc.get(), font);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

// Controls of one parent in tab order first, then those that never take the focus, as listed.
bool TabOrderBefore(int left, int right) {
  // Two controls without a tab stop compare as equal, which the sort needs for a valid order;
  // being stable, it then leaves them as they were added.
  if (left == kNoTabStop) return false;
  if (right == kNoTabStop) return true;
  return left < right;
}

}  // namespace

Form::Form(Application& application) : application_(application) {
  // The static initialiser runs once, when the first form is made, so later forms do not register
  // the classes again.
  static const bool registered =
      (RegisterClasses(application.Instance(), &WindowProc, &PanelProc, &PictureProc), true);
  (void)registered;
}

Form::~Form() {
  application_.FormDestroyed(*this);
}

// Passes this as the creation parameter, from which WindowProc learns the form. AddControl and
// FinishLayout need the window made here.
void Form::CreateFrame(const wchar_t* caption, int client_width, int client_height, const wchar_t* font_face,
                       int font_points) {
  client_width_ = client_width;
  client_height_ = client_height;
  font_face_ = font_face;
  font_points_ = font_points;
  // Created hidden and empty; its size follows once the DPI of its monitor is known.
  window_.reset(CreateWindowExW(kFormExStyle, kFormClass, caption, kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                0, 0, nullptr, nullptr, application_.Instance(), this));
  if (!window_) throw std::runtime_error("Cannot create the window");
}

// Creates the control with no size and records how it looks and behaves; ApplyDpi places it later,
// relative to its parent. The handle returned can serve as the parent of further controls.
HWND Form::AddControl(int id, ControlKind kind, HWND parent, Bounds bounds, int tab_order,
                      const wchar_t* text, const Look& look, Handler on_click) {
  const wchar_t* window_class = L"";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD ex_style = 0;
  switch (kind) {
    case ControlKind::kPanel:
      window_class = kPanelClass;
      style |= WS_CLIPSIBLINGS;
      // Lets keyboard navigation go into the panel and reach the controls on it.
      ex_style = WS_EX_CONTROLPARENT;
      break;
    case ControlKind::kLabel:
      window_class = L"STATIC";
      // SS_NOPREFIX shows an ampersand as it is instead of underlining the next character.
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
  HWND control =
      CreateWindowExW(ex_style, window_class, text, style, 0, 0, 0, 0, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), application_.Instance(), nullptr);
  if (control == nullptr) throw std::runtime_error("Cannot create a control");

  Control record;
  record.window = control;
  record.kind = kind;
  record.parent = parent;
  record.bounds = bounds;
  record.tab_order = tab_order;
  record.look = look;
  record.on_click = on_click;
  if (look.background.source == Colour::Source::kFixed) {
    // The record owns this brush; BackgroundBrush only lends it out.
    record.own_background.reset(CreateSolidBrush(look.background.value));
  }
  if (kind == ControlKind::kEdit) {
    SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // no length limit
    if (look.password_char != 0) SendMessageW(control, EM_SETPASSWORDCHAR, look.password_char, 0);
    // The edit's own procedure is kept so that EditProc can pass on everything except the painting
    // of the frame.
    record.original_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
  }
  controls_.push_back(std::move(record));
  return control;
}

void Form::FinishLayout() {
  // The tab order is the order of the controls within their parent: place them so.
  std::vector<const Control*> order;
  for (const Control& control : controls_) order.push_back(&control);
  // Controls of all parents are sorted together, which does no harm: SetWindowPos below moves a
  // child only among its siblings.
  std::stable_sort(order.begin(), order.end(), [](const Control* left, const Control* right) {
    return TabOrderBefore(left->tab_order, right->tab_order);
  });
  // Each control goes to the bottom in turn, so the first one ends up on top, where keyboard
  // navigation starts. Siblings with tab orders 2, 0, none and 1 end as 0, 1, 2, none.
  for (const Control* control : order) {
    SetWindowPos(control->window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // Sizing comes before centring, which works from the window's final size.
  ApplyDpi(DpiForWindow(Handle()));
  CentreOnScreen();
}

// Runs at the first layout and at each DPI change. All sizes come from the unscaled values, never
// from the current ones, so rounding errors do not add up over repeated changes.
void Form::ApplyDpi(UINT dpi) {
  dpi_ = dpi;
  font_ = MakeFont(font_face_, font_points_, FW_NORMAL, dpi);
  bold_font_ = MakeFont(font_face_, font_points_, FW_BOLD, dpi);
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  for (Control& control : controls_) {
    control.picture.reset();  // drawn again at the new size when next painted
    const HFONT font = control.look.bold ? bold_font_.get() : font_.get();
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SIZE size{ScaleToDpi(control.bounds.width, dpi), ScaleToDpi(control.bounds.height, dpi)};
    if (control.kind == ControlKind::kLabel) {
      // Labels fit their text; glyphs do not all scale evenly, so a text may need a pixel or two more.
      const SIZE text = TextSize(control.window, font);
      // The larger value wins in each direction: a label scaled to 60 by 13 whose text measures 62
      // by 12 becomes 62 by 13.
      size = {std::max(size.cx, text.cx), std::max(size.cy, text.cy)};
    }
    SetWindowPos(control.window, nullptr, ScaleToDpi(control.bounds.left, dpi),
                 ScaleToDpi(control.bounds.top, dpi), size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(control.window, nullptr, TRUE);
  }
  const RECT client{0, 0, ScaleToDpi(client_width_, dpi), ScaleToDpi(client_height_, dpi)};
  // The stored size is that of the client area, while SetWindowPos takes the whole window, so
  // caption and borders are added for this DPI.
  const RECT frame = WindowRectForClient(client, kFormStyle, kFormExStyle, dpi);
  SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::CentreOnScreen() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT frame{};
  GetWindowRect(Handle(), &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // This is the whole monitor, taskbar included. Its left edge need not be 0: on a monitor from
  // 1920 to 3840, a window 400 wide goes to 1920 + (1920 - 400) / 2 = 2680.
  const RECT& screen = monitor.rcMonitor;
  SetWindowPos(Handle(), nullptr, screen.left + (screen.right - screen.left - width) / 2,
               screen.top + (screen.bottom - screen.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Show() {
  // The handler runs before the window is visible, so what it changes is already there at the
  // first painting.
  if (on_show_ != nullptr) application_.Guard([this] { (this->*on_show_)(); });
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
}

// Closing the main form ends the application. Another form is only hidden, so its window and
// controls still exist and it can be shown again.
void Form::Close() {
  if (application_.MainForm() == this) {
    application_.Terminate();
  } else {
    ShowWindow(Handle(), SW_HIDE);
  }
}

// Gives null for a window that AddControl did not make, the form's own included; the walks from
// parent to parent end on that.
const Form::Control* Form::Find(HWND window) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [window](const Control& control) { return control.window == window; });
  return found == controls_.end() ? nullptr : &*found;
}

// A control that takes its parent's background passes the question up until a control has a colour
// of its own, or the form is reached and the button face colour applies. The brush belongs to the
// record or the system, so the caller must not delete it.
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

// Makes the same walk as BackgroundBrush and has to agree with it, or the colour behind a text
// would differ from the area around it.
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

// The remembered control may have been hidden, disabled or destroyed since it had the focus, so it
// is tested before it is used.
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
  // The colour behind the letters and the brush returned for the rest both come from the parent,
  // so a label shows no box of its own.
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
  // Drawn after the fill, which would otherwise cover the edge.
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
    // Kept in the record until ApplyDpi drops it. If the drawing gives nothing, the next painting
    // tries again.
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
  // The device context of a whole window counts from the window's own corner, so the screen
  // rectangle is moved there: 100, 50, 220, 71 becomes 0, 0, 120, 21.
  OffsetRect(&rect, -rect.left, -rect.top);
  FrameRect(dc.get(), &rect, GetSysColorBrush(COLOR_BTNSHADOW));
}

LRESULT Form::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND window = Handle();
  switch (message) {
    case WM_COMMAND: {
      const auto source = reinterpret_cast<HWND>(lparam);
      // A control's notification carries its handle in lparam; a command without one is told apart
      // by its id alone.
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
        // Remembered only when the focus is on one of this window's controls, so an earlier choice
        // is not lost to a focus elsewhere.
        if (focus != nullptr && IsChild(window, focus)) saved_focus_ = focus;
      } else if (HIWORD(wparam) == 0) {
        RestoreFocus();
      }
      return 0;
    case WM_SETFOCUS:
      // The frame itself does nothing with the keyboard, so a focus that lands on it goes on to a
      // control.
      RestoreFocus();
      return 0;
    case WM_CLOSE:
      // The message is not passed on, because the default handling would destroy the window.
      Close();
      return 0;
    case WM_DPICHANGED: {
      ApplyDpi(LOWORD(wparam));
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      // Only the position is taken from the suggested rectangle; ApplyDpi has already set the
      // size.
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
  // The user data of another kind of window could hold anything, so the root is recognised by its
  // window procedure before the pointer is read.
  if (root == nullptr || GetWindowLongPtrW(root, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowProc)) {
    return nullptr;
  }
  return reinterpret_cast<Form*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The form's pointer arrives with this message and is stored for all later ones.
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Until CreateWindowExW has returned, window_ does not hold this handle yet, so messages sent
  // during creation get the default handling.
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
      // Reports the background as erased; PaintPanel fills the whole area, so erasing first would
      // only flicker.
      return 1;
    case WM_PAINT:
      if (Form* form = FromWindow(window)) {
        form->PaintPanel(window);
        return 0;
      }
      // Without a form the default handling takes over and marks the area as painted, or WM_PAINT
      // would keep coming.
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
      // The picture's record and the current DPI both belong to the form, so nothing is drawn
      // without one.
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
  // Only the frame is replaced. WS_BORDER still reserves the strip at the edge in which
  // PaintEditFrame draws.
  if (message == WM_NCPAINT) {
    form->PaintEditFrame(window);
    return 0;
  }
  return CallWindowProcW(control->original_proc, window, message, wparam, lparam);
}

}  // namespace vora
