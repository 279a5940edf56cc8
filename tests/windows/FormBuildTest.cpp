// Building a window from its table on Wine's real windowing: every control lands in its parent at
// its place, and Tab follows the table's tab order whatever order the rows are listed in.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "platform/Application.h"
#include "platform/Form.h"

namespace vora {
namespace {

// Rows listed out of order: children before their panel, and not in tab order.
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

RECT RectInParent(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(FormBuild, ChildrenListedBeforeTheirPanelLandInItAtTheirPlace) {
  Application application(GetModuleHandleW(nullptr));
  PanelForm* form = application.Create<PanelForm>();
  const UINT dpi = DpiForWindow(form->Handle());
  EXPECT_EQ(GetParent(form->panel), form->Handle());
  for (const auto& row : PanelForm::kControls) {
    const HWND control = form->*(row.field);
    ASSERT_NE(control, nullptr);
    if (row.parent != nullptr) {
      EXPECT_EQ(GetParent(control), form->panel);
    }
    const RECT rect = RectInParent(control);
    EXPECT_EQ(rect.left, ScaleToDpi(row.bounds.left, dpi));
    EXPECT_EQ(rect.top, ScaleToDpi(row.bounds.top, dpi));
    EXPECT_EQ(rect.right - rect.left, ScaleToDpi(row.bounds.width, dpi));
    EXPECT_EQ(rect.bottom - rect.top, ScaleToDpi(row.bounds.height, dpi));
  }
}

TEST(FormBuild, TabFollowsTheTabOrderAndControlsThatTakeNoFocusComeLast) {
  Application application(GetModuleHandleW(nullptr));
  PanelForm* form = application.Create<PanelForm>();
  std::vector<HWND> stacking;
  for (HWND child = GetWindow(form->panel, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    stacking.push_back(child);
  }
  EXPECT_EQ(stacking, (std::vector<HWND>{form->first, form->second, form->button, form->label}));
  EXPECT_EQ(GetNextDlgTabItem(form->Handle(), form->first, FALSE), form->second);
  EXPECT_EQ(GetNextDlgTabItem(form->Handle(), form->second, FALSE), form->button);
  EXPECT_EQ(GetNextDlgTabItem(form->Handle(), form->button, FALSE), form->first);
  EXPECT_EQ(GetNextDlgTabItem(form->Handle(), form->first, TRUE), form->button);
}

struct Orphan {
  HWND inside = nullptr;
  HWND missing_panel = nullptr;
};

TEST(FormBuild, ATableWhoseControlNamesAParentOutsideItIsRefused) {
  static constexpr std::array<ControlSpec<Orphan>, 1> kRows{{
      {&Orphan::inside, 1, ControlKind::kLabel, &Orphan::missing_panel, {0, 0, 10, 10}, kNoTabStop, L"x", {}},
  }};
  EXPECT_THROW(CreationOrder(std::span<const ControlSpec<Orphan>>(kRows)), std::logic_error);
}

}  // namespace
}  // namespace vora
