/*
 * Turns a control kind into the window class, style and extended style that Form::AddControl hands
 * to CreateWindowExW. The look matters only for edit boxes, where a password character adds
 * ES_PASSWORD.
 */
#include "platform/ui/ControlWindow.h"

namespace vora {

ControlWindowClass WindowClassOf(ControlKind kind, const Look& look) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  switch (kind) {
    case ControlKind::kPanel:
      // WS_EX_CONTROLPARENT lets dialog navigation, such as GetNextDlgTabItem in RestoreFocus,
      // step into the panel's children.
      return {kPanelClass, kChild | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT};
    case ControlKind::kLabel:
      return {L"STATIC", kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    case ControlKind::kPicture:
      return {kPictureClass, kChild, 0};
    case ControlKind::kBevel:
      return {L"STATIC", kChild | SS_ETCHEDHORZ, 0};
    case ControlKind::kPushButton:
      return {L"BUTTON", kChild | BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::kEdit:
      return {L"EDIT",
              kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP |
                  (look.password_char != 0 ? ES_PASSWORD : 0),
              0};
  }
  return {L"", kChild, 0};
}

}  // namespace vora
