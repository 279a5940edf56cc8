#pragma once
// A small window for the form tests: a panel whose rows are listed out of order (children before
// their panel, not in tab order) and a control that takes no focus.
#include <windows.h>

#include <array>

#include "platform/ui/Application.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/Form.h"

namespace vora {

class PanelForm : public Form {
 public:
  explicit PanelForm(Application& application) : Form(application) { Build(kSpec); }
  HWND second = nullptr;
  HWND label = nullptr;
  HWND panel = nullptr;
  HWND first = nullptr;
  HWND button = nullptr;

  static constexpr std::array<ControlSpec<PanelForm>, 5> kControls{{
      {&PanelForm::second, 21, ControlKind::kEdit, &PanelForm::panel, {10, 40, 100, 21}, 1, L"b", {}},
      {&PanelForm::label,
       22,
       ControlKind::kLabel,
       &PanelForm::panel,
       {10, 70, 60, 13},
       kNoTabStop,
       L"r\u00F3tulo",
       {}},
      {&PanelForm::panel, 23, ControlKind::kPanel, nullptr, {0, 0, 220, 100}, 0, L"", {}},
      {&PanelForm::first, 24, ControlKind::kEdit, &PanelForm::panel, {10, 10, 100, 21}, 0, L"a", {}},
      {&PanelForm::button, 25, ControlKind::kPushButton, &PanelForm::panel, {120, 10, 75, 25}, 2, L"OK", {}},
  }};

 private:
  static constexpr FormSpec<PanelForm> kSpec{L"Panel", 220, 100, L"MS Sans Serif", 8, nullptr, kControls};
};

}  // namespace vora
