// A form's fonts and rectangles at the current DPI, and scaling to a new one.
#include "platform/ui/Form.h"

#include <algorithm>

#include "platform/ui/Fonts.h"
#include "platform/ui/FormWindowClass.h"
#include "platform/ui/WindowText.h"

namespace vora {

void Form::MakeFonts() {
  font_ = MakeFont(font_face_.c_str(), font_points_, FW_NORMAL, dpi_);
  bold_font_ = MakeFont(font_face_.c_str(), font_points_, FW_BOLD, dpi_);
  letters_font_ = MakeFont(kLettersFallbackFace, font_points_, FW_NORMAL, dpi_);
  letters_bold_font_ = MakeFont(kLettersFallbackFace, font_points_, FW_BOLD, dpi_);
}

bool Form::NeedsLettersFace(const Look& look, std::wstring_view text) const {
  return !FontShowsText(FontFor(look, false), text);
}

HFONT Form::FontFor(const Look& look, bool letters_face) const {
  if (letters_face) return look.bold ? letters_bold_font_.get() : letters_font_.get();
  return look.bold ? bold_font_.get() : font_.get();
}

RECT Form::ControlRect(ControlKind kind, const Bounds& bounds, HFONT font, std::wstring_view text) const {
  SIZE size{ScaleToDpi(bounds.width, dpi_), ScaleToDpi(bounds.height, dpi_)};
  if (kind == ControlKind::kLabel) {
    // Labels fit their text; glyphs do not all scale evenly, so a text may need a pixel or two more.
    const SIZE needed = TextSize(font, text);
    size = {std::max(size.cx, needed.cx), std::max(size.cy, needed.cy)};
  }
  const int left = ScaleToDpi(bounds.left, dpi_);
  const int top = ScaleToDpi(bounds.top, dpi_);
  return {left, top, left + size.cx, top + size.cy};
}

RECT Form::PlacedFrame() const {
  const RECT client{0, 0, ScaleToDpi(client_size_.cx, dpi_), ScaleToDpi(client_size_.cy, dpi_)};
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
    // The face chosen when the control was built: typed text never changes it.
    const HFONT font = FontFor(control.look, control.letters_face);
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const RECT rect = ControlRect(control.kind, control.bounds, font, WindowText(control.window));
    SetWindowPos(control.window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(control.window, nullptr, TRUE);
  }
  const RECT frame = PlacedFrame();
  SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::DpiChanged(UINT dpi, const RECT& suggested) {
  ApplyDpi(dpi);
  // Where the system suggests (the window keeps its place under the pointer as it moves between
  // monitors), at the size the layout takes there.
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vora
