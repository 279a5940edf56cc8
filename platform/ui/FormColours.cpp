// A form's colours: each control's background, own or taken from its parent, and the colours of its
// labels.
#include "platform/ui/Form.h"

namespace vora {

// Climbs the parents until one has a colour of its own. The brush belongs to the control's record
// or to the system, so callers must not delete it.
HBRUSH Form::BackgroundBrush(const Control& control) const {
  switch (control.look.background.source) {
    case Colour::Source::kFixed:
      return control.own_background.get();
    case Colour::Source::kSystem:
      return GetSysColorBrush(static_cast<int>(control.look.background.value));
    case Colour::Source::kParent:
      break;
  }
  // The form's window has no record in `controls_`, so Find returns null there and the climb ends
  // at the button face colour.
  if (const Control* parent = Find(control.parent)) return BackgroundBrush(*parent);
  return GetSysColorBrush(COLOR_BTNFACE);
}

// Makes the same climb as BackgroundBrush but yields a colour; the two must agree, or a label's
// text would stand on a different colour from the rest of its box.
COLORREF Form::BackgroundColour(HWND window) const {
  const Control* control = Find(window);
  while (control != nullptr && control->look.background.source == Colour::Source::kParent) {
    control = Find(control->parent);
  }
  return control == nullptr ? GetSysColor(COLOR_BTNFACE) : control->look.background.Resolve();
}

LRESULT Form::ColourStatic(HDC dc, HWND control_window) {
  const Control* control = Find(control_window);
  if (control == nullptr) {
    return DefWindowProcW(Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control_window));
  }
  SetTextColor(dc, control->look.text.Resolve());
  // The background comes from the parent, so a label's own `look.background` has no effect here.
  SetBkColor(dc, BackgroundColour(control->parent));
  const Control* parent = Find(control->parent);
  return reinterpret_cast<LRESULT>(parent != nullptr ? BackgroundBrush(*parent)
                                                     : GetSysColorBrush(COLOR_BTNFACE));
}

}  // namespace vora
