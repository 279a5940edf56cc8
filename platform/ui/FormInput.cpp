// Clicks and the focus: buttons call their handlers, Enter presses only a focused button, and the
// focus comes back where it was when the window is active again.
#include "platform/ui/Form.h"

namespace vora {

void Form::Click(const Control& control) {
  // A disabled window takes no clicks, not even those queued before it was disabled (the hand-over to
  // the installer disables it while the shell may run a message loop).
  if (!IsWindowEnabled(Handle()) || !IsWindowEnabled(control.window)) return;
  if (control.on_click != nullptr) application_.Guard([this, &control] { (this->*control.on_click)(); });
}

void Form::Command(WORD id, WORD notification, HWND source) {
  if (source != nullptr) {
    const Control* control = Find(source);
    if (control != nullptr && notification == BN_CLICKED) Click(*control);
  } else if (id == IDOK) {
    PressFocusedButton();  // Enter
  }
  // Escape (IDCANCEL): there is no cancel button, nothing happens.
}

void Form::PressFocusedButton() {
  // There is no default button: Enter presses only a button that has the focus.
  const Control* focused = Find(GetFocus());
  if (focused != nullptr && focused->kind == ControlKind::kPushButton) Click(*focused);
}

void Form::SaveFocus() {
  const HWND focus = GetFocus();
  if (focus != nullptr && IsChild(Handle(), focus)) saved_focus_ = focus;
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

}  // namespace vora
