// Building a window from its table on Wine's real windowing: every control lands in its parent at
// its place, and Tab follows the table's tab order whatever order the rows are listed in.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "tests/windows/PanelForm.h"

namespace vora {
namespace {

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
