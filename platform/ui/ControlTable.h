#pragma once
// The declarative description of a window: its caption, font and show handler, and one
// row per control (parent, bounds at 96 DPI, tab order, the control a label names, look, click handler,
// text). Form builds the window from it.
#include <windows.h>

#include <cstdint>
#include <span>

#include "platform/win32/UniqueHandle.h"

namespace vora {

enum class ControlKind {
  kPanel,       // a box of colour with a raised one-pixel edge that holds other controls
  kLabel,       // one line of text on its parent's colour
  kPicture,     // a picture drawn at its natural size from the top-left corner, cut at the box's edge
  kBevel,       // an etched horizontal line
  kPushButton,  // a push button; pressed by a click, or by Enter or Space while it has the focus
  kEdit,        // a single-line edit box with a flat frame
};

// A colour: the parent's, a system colour, or a fixed one.
struct Colour {
  enum class Source : std::uint8_t { kParent, kSystem, kFixed };
  Source source = Source::kParent;
  COLORREF value = 0;  // system colour index or RGB value

  static constexpr Colour System(int index) { return {Source::kSystem, static_cast<COLORREF>(index)}; }
  static constexpr Colour Fixed(BYTE red, BYTE green, BYTE blue) {
    return {Source::kFixed, RGB(red, green, blue)};
  }
  COLORREF Resolve() const {
    return source == Source::kSystem ? GetSysColor(static_cast<int>(value)) : value;
  }
};

// Draws a picture at the size it has at `dpi` (its natural size at 96 DPI).
using PictureSource = BitmapHandle (*)(UINT dpi);

struct Look {
  Colour background;  // panels
  Colour text = Colour::System(COLOR_WINDOWTEXT);
  bool bold = false;
  wchar_t password_char = 0;  // edit boxes: shown in place of every character
  PictureSource picture = nullptr;
};

struct Bounds {
  int left;
  int top;
  int width;
  int height;
};

inline constexpr int kNoTabStop = -1;

// One row of a window's control table.
template <typename FormType>
struct ControlRow {
  HWND FormType::*field;  // where the form keeps the control
  int id;                 // control identifier
  ControlKind kind;
  HWND FormType::*parent;  // nullptr: the window itself
  Bounds bounds;           // relative to the parent's client area, at 96 DPI
  int tab_order;           // within the parent; kNoTabStop for controls that never take the focus
  // Labels: the control they name. The label goes right before it in z-order, where screen readers
  // look for a control's name; nullptr for every other control.
  HWND FormType::*names;
  Look look;
  void (FormType::*on_click)();  // nullptr: no click handler
  const wchar_t* text;
};

// A window: its caption, font, show handler and control table.
template <typename FormType>
struct FormLayout {
  const wchar_t* caption;
  const wchar_t* font_face;
  int font_points;
  void (FormType::*on_show)();
  std::span<const ControlRow<FormType>> controls;
};

// The window's client area fits its content: it reaches to the right and bottom edges of the controls
// placed on the window itself. At 96 DPI.
template <typename FormType>
constexpr SIZE ContentSize(std::span<const ControlRow<FormType>> controls) {
  SIZE size{0, 0};
  for (const ControlRow<FormType>& row : controls) {
    if (row.parent != nullptr) continue;
    if (row.bounds.left + row.bounds.width > size.cx) size.cx = row.bounds.left + row.bounds.width;
    if (row.bounds.top + row.bounds.height > size.cy) size.cy = row.bounds.top + row.bounds.height;
  }
  return size;
}

}  // namespace vora
