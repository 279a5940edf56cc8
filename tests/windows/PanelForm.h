#pragma once
// A small window for the form tests: a panel whose rows are listed out of order (children before
// their panel, not in tab order), a label that names the second box, and a line that takes no focus.
#include <windows.h>

#include <array>

#include "platform/ui/Application.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/Form.h"

namespace vora {

class PanelForm : public Form {
 public:
  explicit PanelForm(Application& application) : Form(application) { Build(kLayout); }
  HWND second = nullptr;
  HWND label = nullptr;
  HWND panel = nullptr;
  HWND line = nullptr;
  HWND first = nullptr;
  HWND button = nullptr;

  // clang-format off
  static constexpr std::array<ControlRow<PanelForm>, 6> kControls{{
    // field             id  kind                     parent             left top width height  tab order   names               look click    text
    {&PanelForm::second, 21, ControlKind::kEdit,       &PanelForm::panel, { 10, 40, 100, 21},   1,          nullptr,            {}, nullptr, L"b"},
    {&PanelForm::label,  22, ControlKind::kLabel,      &PanelForm::panel, {120, 44,  60, 13},   kNoTabStop, &PanelForm::second, {}, nullptr, L"r\u00F3tulo"},
    {&PanelForm::panel,  23, ControlKind::kPanel,      nullptr,           {  0,  0, 220, 100},  0,          nullptr,            {}, nullptr, L""},
    {&PanelForm::line,   26, ControlKind::kBevel,      &PanelForm::panel, { 10, 80, 200,  2},   kNoTabStop, nullptr,            {}, nullptr, L""},
    {&PanelForm::first,  24, ControlKind::kEdit,       &PanelForm::panel, { 10, 10, 100, 21},   0,          nullptr,            {}, nullptr, L"a"},
    {&PanelForm::button, 25, ControlKind::kPushButton, &PanelForm::panel, {120, 10,  75, 25},   2,          nullptr,            {}, nullptr, L"OK"},
  }};
  // clang-format on

 private:
  static constexpr FormLayout<PanelForm> kLayout{L"Panel", L"MS Sans Serif", 8, nullptr, kControls};
};

}  // namespace vora
