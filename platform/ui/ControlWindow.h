#pragma once
// The Windows class and styles each kind of control is made of.
#include <windows.h>

#include "platform/ui/ControlTable.h"

namespace vora {

// Panels and pictures: classes of our own, which the form paints.
inline constexpr wchar_t kPanelClass[] = L"VoraPanel";
inline constexpr wchar_t kPictureClass[] = L"VoraPicture";

struct ControlWindowClass {
  const wchar_t* class_name;
  DWORD style;
  DWORD ex_style;
};

ControlWindowClass WindowClassOf(ControlKind kind, const Look& look);

}  // namespace vora
