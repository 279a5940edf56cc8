// The program on the taskbar: one button, reading the application title, for the whole program; the
// window keeps its own caption and comes back active, with its focus, whenever the button is pressed;
// a launcher's show command never leaves the window out of sight nor out of its size.
// Wine's virtual desktop draws no taskbar: the windows that Windows gives a button (and an Alt+Tab
// entry) are found by its rule instead.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "tests/e2e/DesktopHook.h"
#include "tests/e2e/GateProcess.h"
#include "tests/e2e/ScenarioFolder.h"
#include "tests/e2e/ScenarioRegistry.h"

namespace vora::e2e {
namespace {

namespace id = control_id;

struct ButtonSearch {
  DWORD process_id;
  std::vector<HWND> found;
};

// Windows' rule for a taskbar button and an Alt+Tab entry: a visible top-level window that is
// unowned and not a tool window, or one that asks for a button (WS_EX_APPWINDOW).
BOOL CALLBACK NoteWindowWithButton(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<ButtonSearch*>(data);
  DWORD owner_process = 0;
  GetWindowThreadProcessId(window, &owner_process);
  if (owner_process != search.process_id || !IsWindowVisible(window)) return TRUE;
  const auto ex_style = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  const bool unowned_app = GetWindow(window, GW_OWNER) == nullptr && (ex_style & WS_EX_TOOLWINDOW) == 0;
  if (unowned_app || (ex_style & WS_EX_APPWINDOW) != 0) search.found.push_back(window);
  return TRUE;
}

std::vector<HWND> WindowsWithTaskbarButton(DWORD process_id) {
  ButtonSearch search{process_id, {}};
  EnumWindows(&NoteWindowWithButton, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Control(HWND window, int control_id) {
  return GetDlgItem(GetDlgItem(window, id::kPanel2), control_id);
}

std::wstring CurrentTestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::wstring wide;
  for (const char c : std::string(info->test_suite_name()) + "." + info->name()) {
    wide.push_back(c == '/' ? L'_' : static_cast<wchar_t>(c));
  }
  return wide;
}

class Taskbar : public ::testing::Test {
 protected:
  ScenarioRegistry registry_;
  ScenarioFolder folder_{CurrentTestName()};

  // A gate that waits for the login, copied under `file_name`.
  GateProcess StartWaitingGate(const std::wstring& file_name = L"PreInstala.exe",
                               std::optional<WORD> show_command = std::nullopt) {
    registry_.SetDefaultInstance("DefaultInstance");
    folder_.PlaceInstallerBesideGate();
    return GateProcess(folder_.PlaceGate(file_name), folder_.CurrentFolder(), folder_.RecordPath(),
                       show_command);
  }

  // The one window with a taskbar button, once there is exactly one.
  static HWND WaitForTheButton(const GateProcess& gate) {
    std::vector<HWND> found;
    WaitUntil(
        [&] {
          found = WindowsWithTaskbarButton(gate.ProcessId());
          return found.size() == 1;
        },
        ScaledWait(5000));
    EXPECT_EQ(found.size(), 1u) << "windows with a taskbar button";
    return found.size() == 1 ? found.front() : nullptr;
  }

  // The window of a gate and its one taskbar button, once both are there.
  struct WindowAndButton {
    HWND window = nullptr;
    HWND button = nullptr;
  };
  static WindowAndButton WaitForWindowAndButton(GateProcess& gate) {
    WindowAndButton found{gate.WaitForMainWindow(), nullptr};
    if (found.window != nullptr) found.button = WaitForTheButton(gate);
    return found;
  }

  static void CancelAndExpectExit(GateProcess& gate, HWND window) {
    ClickButton(Control(window, id::kBtnCancelar));
    EXPECT_EQ(gate.WaitForExit(), DWORD{0});
  }
};

TEST_F(Taskbar, TheOnlyButtonReadsTheTitleWhileTheWindowKeepsItsCaption) {
  GateProcess gate = StartWaitingGate(L"PRE.Instala.Teste.exe");
  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);

  const HWND button = WaitForTheButton(gate);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(TextOf(button), L"Pre");
  EXPECT_NE(button, window);
  EXPECT_EQ(TextOf(window), L"Quenaro Sistemas");
  // Nothing of the title's window is seen on the screen.
  RECT rect{};
  GetWindowRect(button, &rect);
  EXPECT_TRUE(IsRectEmpty(&rect));
  // The window works as before: active, with the focus on "Avançar  >".
  EXPECT_TRUE(WaitUntil([&] { return gate.ActiveWindow() == window; }, ScaledWait(5000)));
  const HWND next = Control(window, id::kBtnAvancar);
  EXPECT_EQ(gate.WaitForFocus(next), next);
  CancelAndExpectExit(gate, window);
}

TEST_F(Taskbar, AMessageBoxAddsNoButtonOfItsOwn) {
  registry_.SetDefaultInstanceNumber(7);  // the default error report, shown before the window
  GateProcess gate(folder_.PlaceGate(L"PRE.Instala.Teste.exe"), folder_.CurrentFolder(),
                   folder_.RecordPath());

  const auto box = gate.WaitForMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, L"Pre");
  const HWND button = WaitForTheButton(gate);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(TextOf(button), L"Pre");
  EXPECT_NE(button, box->window);
  ClickButton(box->ok_button);

  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  const HWND next = Control(window, id::kBtnAvancar);
  EXPECT_EQ(gate.WaitForFocus(next), next);
  EXPECT_EQ(WaitForTheButton(gate), button);
  CancelAndExpectExit(gate, window);
}

// --- Minimised and restored ----------------------------------------------------------------------

// How the taskbar button of the minimised program is pressed. Windows activates the minimised
// program's window first and restores it then; a restore alone (the button's menu) is the other way.
struct PressCase {
  const char* name;
  bool activate_first;
};

void PrintTo(const PressCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

class ButtonPressed : public Taskbar, public ::testing::WithParamInterface<PressCase> {
 protected:
  // Presses the button of a minimised gate, then waits until the button is restored.
  static void PressButton(const GateProcess& gate, HWND button) {
    if (GetParam().activate_first) {
      SetForegroundWindow(button);
      ASSERT_TRUE(WaitUntil([&] { return gate.ActiveWindow() == button; }, ScaledWait(5000)))
          << "the minimised button was not activated";
      ASSERT_TRUE(IsIconic(button));
    }
    PostMessageW(button, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsIconic(button); }, ScaledWait(5000)));
  }
};

TEST_P(ButtonPressed, MinimisingLeavesTheButtonAndPressingItGivesTheWindowBackItsFocus) {
  GateProcess gate = StartWaitingGate();
  const auto [window, button] = WaitForWindowAndButton(gate);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(button, nullptr);
  const HWND next = Control(window, id::kBtnAvancar);
  ASSERT_EQ(gate.WaitForFocus(next), next);
  PressKey(next, VK_TAB);  // the focus moves on, and must come back there

  const HWND cancel = Control(window, id::kBtnCancelar);
  ASSERT_EQ(gate.WaitForFocus(cancel), cancel);
  PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);  // the window's minimise box
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(button) && !IsWindowVisible(window); }, ScaledWait(5000)));
  EXPECT_EQ(WindowsWithTaskbarButton(gate.ProcessId()), std::vector<HWND>{button});

  ASSERT_NO_FATAL_FAILURE(PressButton(gate, button));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window); }, ScaledWait(5000)));
  EXPECT_TRUE(WaitUntil([&] { return gate.ActiveWindow() == window; }, ScaledWait(5000)));
  EXPECT_EQ(gate.WaitForFocus(cancel), cancel);
  CancelAndExpectExit(gate, window);
}

// With a message box up, the box is what comes back active, with the focus on its button.
TEST_P(ButtonPressed, AMessageBoxUpComesBackActive) {
  GateProcess gate = StartWaitingGate();
  const auto [window, button] = WaitForWindowAndButton(gate);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(button, nullptr);
  ClickButton(Control(window, id::kBtnAvancar));  // the password box is empty: the fields message
  const auto box = gate.WaitForMessageBox();
  ASSERT_TRUE(box.has_value());
  ASSERT_TRUE(WaitUntil([&] { return gate.ActiveWindow() == box->window; }, ScaledWait(5000)));

  PostMessageW(button, WM_SYSCOMMAND, SC_MINIMIZE, 0);  // the button's menu
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(button); }, ScaledWait(5000)));
  ASSERT_TRUE(WaitUntil([&] { return gate.ActiveWindow() != box->window; }, ScaledWait(5000)));

  ASSERT_NO_FATAL_FAILURE(PressButton(gate, button));
  EXPECT_TRUE(
      WaitUntil([&] { return IsWindowVisible(window) && IsWindowVisible(box->window); }, ScaledWait(5000)));
  EXPECT_TRUE(WaitUntil([&] { return gate.ActiveWindow() == box->window; }, ScaledWait(5000)));
  EXPECT_EQ(gate.WaitForFocus(box->ok_button), box->ok_button);
  ClickButton(box->ok_button);
  EXPECT_TRUE(WaitUntil([&] { return gate.ActiveWindow() == window; }, ScaledWait(5000)));
  CancelAndExpectExit(gate, window);
}

INSTANTIATE_TEST_SUITE_P(Taskbar, ButtonPressed,
                         ::testing::Values(PressCase{"ActivatedThenRestored", true},
                                           PressCase{"RestoredFromItsMenu", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- The launcher's show command -----------------------------------------------------------------

struct LauncherCase {
  const char* name;
  WORD show_command;
  bool starts_minimised;
  // Windows may give the launcher's command to the first show of the window it deems the program's
  // main one, the form, in place of the command the program gave; Wine gives it to none, so a desktop
  // hook does (tests/support/WindowHooks.cpp).
  bool given_to_the_form;
};

void PrintTo(const LauncherCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

class LauncherShowCommand : public Taskbar, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(LauncherShowCommand, NeverLeavesTheWindowOutOfReachNorOutOfItsSize) {
  std::optional<DesktopHook> windows_rule;
  if (GetParam().given_to_the_form) {
    windows_rule.emplace(WH_CALLWNDPROC, "GiveLaunchersShowCommandToTheForm");
    ASSERT_TRUE(*windows_rule);
  }
  GateProcess gate = StartWaitingGate(L"PreInstala.exe", GetParam().show_command);
  HWND button = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        button = gate.FindTopLevel(L"VoraApplication", true);
        return button != nullptr || !gate.Running();
      },
      ScaledWait(15000)));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(WaitForTheButton(gate), button);
  EXPECT_FALSE(IsZoomed(button));
  if (GetParam().starts_minimised) {
    // Minimised to its button: the window waits behind it.
    EXPECT_TRUE(IsIconic(button));
    Sleep(500);
    EXPECT_EQ(gate.FindTopLevel(L"VoraForm", true), nullptr);
    PostMessageW(button, WM_SYSCOMMAND, SC_RESTORE, 0);
  }
  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return !IsIconic(button); }, ScaledWait(5000)));
  EXPECT_TRUE(WaitUntil([&] { return gate.ActiveWindow() == window; }, ScaledWait(5000)));
  WaitForInputIdle(gate.Process(), ScaledWait(5000));  // done with showing the window
  // The window at its own size: neither maximised nor minimised, its client area the table's at 96 DPI.
  EXPECT_FALSE(IsZoomed(window));
  EXPECT_FALSE(IsIconic(window));
  const RECT client = ClientRect(window);
  EXPECT_EQ(client.right, 490);
  EXPECT_EQ(client.bottom, 311);
  const HWND next = Control(window, id::kBtnAvancar);
  EXPECT_EQ(gate.WaitForFocus(next), next);
  CancelAndExpectExit(gate, window);
}

INSTANTIATE_TEST_SUITE_P(
    Start, LauncherShowCommand,
    ::testing::Values(LauncherCase{"Hidden", SW_HIDE, false, false},
                      LauncherCase{"Normal", SW_SHOWNORMAL, false, false},
                      LauncherCase{"Maximised", SW_SHOWMAXIMIZED, false, false},
                      LauncherCase{"MinimisedNotActive", SW_SHOWMINNOACTIVE, true, false},
                      LauncherCase{"MaximisedGivenToTheFormByHookDouble", SW_SHOWMAXIMIZED, false, true},
                      LauncherCase{"MinimisedNotActiveGivenToTheFormByHookDouble", SW_SHOWMINNOACTIVE, true,
                                   true}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vora::e2e
