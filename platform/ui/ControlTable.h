#pragma once
// The declarative description of a window: its caption, client size, font and show handler, and one
// row per control (parent, bounds at 96 DPI, tab order, text, look, click handler). Form builds the
// window from it.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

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

template <typename FormType>
struct ControlSpec {
  HWND FormType::*field;  // where the form keeps the control
  int id;                 // control identifier
  ControlKind kind;
  HWND FormType::*parent;  // nullptr: the window itself
  Bounds bounds;           // relative to the parent's client area, at 96 DPI
  int tab_order;           // within the parent; kNoTabStop for controls that never take the focus
  const wchar_t* text;
  Look look;
  void (FormType::*on_click)() = nullptr;
};

// Controls of one parent take the focus in tab order first, then those that never take it, as listed.
inline bool TabOrderBefore(int left, int right) {
  if (left == kNoTabStop) return false;
  if (right == kNoTabStop) return true;
  return left < right;
}

// The order to create the controls in: every parent before its children and, within one parent, the
// tab order (a new child goes below its siblings, so creation order is the order Tab follows).
template <typename FormType>
std::vector<std::size_t> CreationOrder(std::span<const ControlSpec<FormType>> controls) {
  std::vector<std::size_t> order;
  std::vector<HWND FormType::*> parents{nullptr};
  for (std::size_t next_parent = 0; next_parent < parents.size(); ++next_parent) {
    const auto first = static_cast<std::ptrdiff_t>(order.size());
    for (std::size_t index = 0; index < controls.size(); ++index) {
      if (controls[index].parent == parents[next_parent]) order.push_back(index);
    }
    std::stable_sort(order.begin() + first, order.end(), [&controls](std::size_t left, std::size_t right) {
      return TabOrderBefore(controls[left].tab_order, controls[right].tab_order);
    });
    for (auto child = order.begin() + first; child != order.end(); ++child) {
      parents.push_back(controls[*child].field);
    }
  }
  if (order.size() != controls.size()) throw std::logic_error("A control's parent is not in the table");
  return order;
}

template <typename FormType>
struct FormSpec {
  const wchar_t* caption;
  int client_width;  // at 96 DPI
  int client_height;
  const wchar_t* font_face;
  int font_points;
  void (FormType::*on_show)();
  std::span<const ControlSpec<FormType>> controls;
};

}  // namespace vora
