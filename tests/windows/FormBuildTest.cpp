// Building a window from its table on Wine's real windowing: every control lands in its parent at
// its place, Tab follows the table's tab order whatever order the rows are listed in, a label lies
// right before the box it names, and a change of DPI keeps each control's face.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/CreationOrder.h"
#include "platform/ui/Fonts.h"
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

// The screen's DPI as the display reports it.
int ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// A 96-DPI length at `dpi`, rounded to the nearest pixel: worked out here, not by the form's scaling.
int AtDpi(int length, int dpi) {
  return (length * dpi + 48) / 96;
}

struct ExpectedPlace {
  const char* name;
  HWND PanelForm::*control;
  int left, top, width, height;  // at 96 DPI, in the panel
};

// The places of PanelForm's table, restated.
constexpr ExpectedPlace kPlaces[] = {
    {"first", &PanelForm::first, 10, 10, 100, 21},   {"second", &PanelForm::second, 10, 40, 100, 21},
    {"label", &PanelForm::label, 120, 44, 60, 13},   {"line", &PanelForm::line, 10, 80, 200, 2},
    {"button", &PanelForm::button, 120, 10, 75, 25},
};

TEST(FormBuild, ChildrenListedBeforeTheirPanelLandInItAtTheirPlace) {
  Application application(GetModuleHandleW(nullptr));
  PanelForm* form = application.Create<PanelForm>();
  const int dpi = ScreenDpi();
  EXPECT_EQ(GetParent(form->panel), form->Handle());
  const RECT panel = RectInParent(form->panel);
  EXPECT_EQ(panel.left, 0);
  EXPECT_EQ(panel.right, AtDpi(220, dpi));
  EXPECT_EQ(panel.bottom, AtDpi(100, dpi));
  // The window's client area fits its content, the panel.
  RECT client{};
  GetClientRect(form->Handle(), &client);
  EXPECT_EQ(client.right, AtDpi(220, dpi));
  EXPECT_EQ(client.bottom, AtDpi(100, dpi));
  for (const ExpectedPlace& expected : kPlaces) {
    SCOPED_TRACE(expected.name);
    const HWND control = form->*(expected.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), form->panel);
    const RECT rect = RectInParent(control);
    EXPECT_EQ(rect.left, AtDpi(expected.left, dpi));
    EXPECT_EQ(rect.top, AtDpi(expected.top, dpi));
    EXPECT_EQ(rect.right - rect.left, AtDpi(expected.width, dpi));
    EXPECT_EQ(rect.bottom - rect.top, AtDpi(expected.height, dpi));
  }
}

TEST(FormBuild, TabFollowsTheTabOrderLabelsPrecedeTheirBoxAndTheRestComeLast) {
  Application application(GetModuleHandleW(nullptr));
  PanelForm* form = application.Create<PanelForm>();
  std::vector<HWND> stacking;
  for (HWND child = GetWindow(form->panel, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    stacking.push_back(child);
  }
  EXPECT_EQ(stacking, (std::vector<HWND>{form->first, form->label, form->second, form->button, form->line}));
  EXPECT_EQ(GetWindow(form->second, GW_HWNDPREV), form->label);
  // The label takes no focus: Tab passes over it.
  EXPECT_EQ(GetNextDlgTabItem(form->Handle(), form->first, FALSE), form->second);
  EXPECT_EQ(GetNextDlgTabItem(form->Handle(), form->second, FALSE), form->button);
  EXPECT_EQ(GetNextDlgTabItem(form->Handle(), form->button, FALSE), form->first);
  EXPECT_EQ(GetNextDlgTabItem(form->Handle(), form->first, TRUE), form->button);
}

// --- A change of DPI -------------------------------------------------------------------------------

HFONT FontOf(HWND control) {
  return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

LOGFONTW DescriptionOf(HFONT font) {
  LOGFONTW description{};
  GetObjectW(font, sizeof description, &description);
  return description;
}

// Each control's face is chosen once, from the text it is built with: what is typed into an edit box
// never changes it, not when the window moves to a monitor of another DPI either.
TEST(FormDpiChange, EveryControlKeepsItsFaceWhateverIsTypedIntoAnEditBox) {
  Application application(GetModuleHandleW(nullptr));
  PanelForm* form = application.Create<PanelForm>();
  // A letter of no code page a bitmap face is made for.
  const std::wstring typed = L"\u4E2D";
  ASSERT_FALSE(FontShowsText(FontOf(form->first), typed));
  SetWindowTextW(form->first, typed.c_str());

  constexpr UINT kDpi = 144;
  RECT suggested{};
  GetWindowRect(form->Handle(), &suggested);
  SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(kDpi, kDpi), reinterpret_cast<LPARAM>(&suggested));

  for (const HWND control : {form->first, form->second, form->label, form->button}) {
    const LOGFONTW font = DescriptionOf(FontOf(control));
    EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
    EXPECT_EQ(font.lfHeight, -MulDiv(8, kDpi, 72));  // 8 points at the new DPI
  }
}

struct Malformed {
  HWND panel = nullptr;
  HWND other_panel = nullptr;
  HWND box = nullptr;
  HWND label = nullptr;
  HWND missing_panel = nullptr;
};

struct MalformedCase {
  const char* name;
  std::array<ControlRow<Malformed>, 4> rows;
};

// clang-format off
const MalformedCase kMalformed[] = {
  {"ParentOutsideTheTable", {{
    {&Malformed::panel,       1, ControlKind::kPanel, nullptr,                   {0, 0, 50, 50}, 0,          nullptr,          {}, nullptr, L""},
    {&Malformed::other_panel, 2, ControlKind::kPanel, nullptr,                   {0, 0, 50, 50}, 1,          nullptr,          {}, nullptr, L""},
    {&Malformed::box,         3, ControlKind::kEdit,  &Malformed::panel,         {0, 0, 10, 10}, 0,          nullptr,          {}, nullptr, L""},
    {&Malformed::label,       4, ControlKind::kLabel, &Malformed::missing_panel, {0, 0, 10, 10}, kNoTabStop, nullptr,          {}, nullptr, L"x"},
  }}},
  {"LabelNamesABoxOfAnotherParent", {{
    {&Malformed::panel,       1, ControlKind::kPanel, nullptr,                   {0, 0, 50, 50}, 0,          nullptr,          {}, nullptr, L""},
    {&Malformed::other_panel, 2, ControlKind::kPanel, nullptr,                   {0, 0, 50, 50}, 1,          nullptr,          {}, nullptr, L""},
    {&Malformed::box,         3, ControlKind::kEdit,  &Malformed::panel,         {0, 0, 10, 10}, 0,          nullptr,          {}, nullptr, L""},
    {&Malformed::label,       4, ControlKind::kLabel, &Malformed::other_panel,   {0, 0, 10, 10}, kNoTabStop, &Malformed::box,  {}, nullptr, L"x"},
  }}},
};
// clang-format on

TEST(FormBuild, TablesThatCannotBeBuiltAreRefused) {
  for (const MalformedCase& test_case : kMalformed) {
    SCOPED_TRACE(test_case.name);
    EXPECT_THROW(CreationOrder(std::span<const ControlRow<Malformed>>(test_case.rows)), ControlTableError);
  }
}

}  // namespace
}  // namespace vora
