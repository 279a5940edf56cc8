// The application object and forms on Wine's real windowing: the title rule, the plain message box,
// the default error report, and where the focus goes, also when the program is restored.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <atomic>
#include <future>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationTitle.h"
#include "platform/ui/Form.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/WindowText.h"
#include "tests/windows/PanelForm.h"

namespace vora {
namespace {

// --- The title rule ------------------------------------------------------------------------------

struct TitleCase {
  const wchar_t* module_path;
  const wchar_t* title;
};

// GoogleTest finds this by argument type and uses it to print a case as its path. The path is wide
// and the stream narrow, so a character from 128 up prints as a question mark.
void PrintTo(const TitleCase& test_case, std::ostream* out) {
  for (const wchar_t* c = test_case.module_path; *c != L'\0'; ++c)
    *out << (*c < 128 ? static_cast<char>(*c) : '?');
}

class TitleRule : public ::testing::TestWithParam<TitleCase> {};

// C:\v1.2\Gate.Setup.v2.exe loses its folder, then everything from the first dot of the file name,
// which gives Gate. The first character keeps its case, so vORA.EXE gives vora and not Vora.
TEST_P(TitleRule, FolderAndExtensionGoFirstCharacterStaysRestLowered) {
  EXPECT_EQ(ApplicationTitleFromPath(GetParam().module_path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TitleRule,
    ::testing::Values(TitleCase{L"C:\\Programas\\PreInstala.exe", L"Preinstala"},
                      TitleCase{L"C:\\v1.2\\Gate.Setup.v2.exe", L"Gate"},  // dots in the folder do not count
                      TitleCase{L"D:\\PreINSTALAdorVORA.exe", L"Preinstaladorvora"},
                      TitleCase{L"\\\\servidor\\pasta\\vORA.EXE", L"vora"},
                      TitleCase{L"C:\\x\\\u00C1GUA\u00C7\u00C3O.exe", L"\u00C1gua\u00E7\u00E3o"},
                      TitleCase{L"C:\\x\\.oculto.exe", L""}, TitleCase{L"Instalar", L"Instalar"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

// --- Message boxes ----------------------------------------------------------------------------------

struct BoxSeen {
  std::wstring caption;
  std::wstring text;
  std::vector<std::wstring> buttons;
  bool icon = false;
  RECT rect{};
};

// Message boxes use the system dialog class #32770, so the box is found by class and thread. The
// callback cannot capture, so the result comes back through LPARAM; returning FALSE ends the walk
// at the first match.
HWND FindBox(DWORD thread) {
  HWND found = nullptr;
  EnumThreadWindows(
      thread,
      [](HWND window, LPARAM data) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Watches for the message box the UI thread is about to show, reads it, then presses `key` in it
// (0: leaves it). If the key does not close it, OK is clicked so the test does not hang.
std::future<std::optional<BoxSeen>> WatchBox(DWORD ui_thread, UINT key, std::atomic<bool>& closed_by_key) {
  // Runs on its own thread, since the UI thread stays in the box's modal loop until it closes.
  // closed_by_key is held by reference and must outlive the future.
  return std::async(std::launch::async, [ui_thread, key, &closed_by_key]() -> std::optional<BoxSeen> {
    HWND box = nullptr;
    for (int i = 0; i < 300 && box == nullptr; ++i) {
      Sleep(10);
      box = FindBox(ui_thread);
    }
    if (box == nullptr) return std::nullopt;
    Sleep(100);
    BoxSeen seen;
    seen.caption = WindowText(box);
    seen.text = WindowText(GetDlgItem(box, 0xFFFF));
    GetWindowRect(box, &seen.rect);
    HWND ok = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsWindowVisible(child)) continue;
      wchar_t name[16] = {};
      GetClassNameW(child, name, 16);
      // Class names compare without case. ok ends as the last visible button, which is the OK
      // button when there is only one.
      if (CompareStringOrdinal(name, -1, L"Button", -1, TRUE) == CSTR_EQUAL) {
        seen.buttons.push_back(WindowText(child));
        ok = child;
      } else if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                 SendMessageW(child, STM_GETICON, 0, 0) != 0) {
        seen.icon = true;
      }
    }
    if (key != 0) {
      // The watcher has a message queue of its own, so GetFocus would not see the box's focus;
      // this asks for the UI thread's.
      GUITHREADINFO info{};
      info.cbSize = sizeof info;
      GetGUIThreadInfo(ui_thread, &info);
      // Builds what a real keystroke carries: repeat count 1 in the low word and the scan code
      // from bit 16. Enter has scan code 0x1C, so WM_KEYDOWN gets 0x001C0001; WM_KEYUP adds bits
      // 30 and 31 (was down, being released) and gets 0xC01C0001.
      const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
      PostMessageW(info.hwndFocus, WM_KEYDOWN, key, 1 | scan);
      PostMessageW(info.hwndFocus, WM_KEYUP, key, 1 | scan | (LPARAM{3} << 30));
      for (int i = 0; i < 200 && IsWindow(box); ++i) Sleep(10);
    }
    // Set before the fallback click, so a box that only the click closes still counts as not
    // closed by the key.
    closed_by_key = !IsWindow(box);
    if (IsWindow(box) && ok != nullptr) PostMessageW(ok, BM_CLICK, 0, 0);
    return seen;
  });
}

void ExpectCentredOnScreen(const RECT& rect) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // left + right is twice the centre, which avoids halving: a box from 412 to 612 in a work area
  // from 0 to 1024 gives 1024 on both sides. The tolerance of 2 is therefore one pixel of centre.
  EXPECT_NEAR(rect.left + rect.right, monitor.rcWork.left + monitor.rcWork.right, 2);
  EXPECT_NEAR(rect.top + rect.bottom, monitor.rcWork.top + monitor.rcWork.bottom, 2);
}

class PlainMessageBox : public ::testing::TestWithParam<UINT> {};

TEST_P(PlainMessageBox, ShowsTextUnderTitleWithOnlyOkAndNoIconAndTheKeyClosesIt) {
  const Application application(GetModuleHandleW(nullptr));
  std::atomic<bool> closed_by_key = false;
  // The watcher has to start first, because ShowMessage does not return until the box is closed.
  auto watcher = WatchBox(GetCurrentThreadId(), GetParam(), closed_by_key);
  application.ShowMessage(L"Existem campos n\u00E3o preenchidos. Verifique.");
  const auto seen = watcher.get();

  ASSERT_TRUE(seen.has_value()) << "no message box";
  EXPECT_EQ(seen->caption, L"windows_tests");
  EXPECT_EQ(seen->text, L"Existem campos n\u00E3o preenchidos. Verifique.");
  EXPECT_EQ(seen->buttons, std::vector<std::wstring>{L"OK"});
  EXPECT_FALSE(seen->icon);
  ExpectCentredOnScreen(seen->rect);
  EXPECT_TRUE(closed_by_key);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlainMessageBox, ::testing::Values(UINT{VK_RETURN}, UINT{VK_ESCAPE}),
                         [](const auto& test) { return test.param == VK_RETURN ? "Enter" : "Escape"; });

TEST(DefaultErrorReport, ShowsTheErrorTextWithTheErrorIconUnderTheTitle) {
  const Application application(GetModuleHandleW(nullptr));
  std::atomic<bool> closed_by_key = false;
  auto watcher = WatchBox(GetCurrentThreadId(), VK_RETURN, closed_by_key);
  application.Guard([] { throw std::runtime_error("Invalid data type for 'DefaultInstance'"); });
  const auto seen = watcher.get();

  ASSERT_TRUE(seen.has_value()) << "no error report";
  EXPECT_EQ(seen->caption, L"windows_tests");
  EXPECT_EQ(seen->text, L"Invalid data type for 'DefaultInstance'");
  EXPECT_EQ(seen->buttons, std::vector<std::wstring>{L"OK"});
  EXPECT_TRUE(seen->icon);
}

TEST(DefaultErrorReport, LeavesTheSilentAbortUnreported) {
  const Application application(GetModuleHandleW(nullptr));
  std::atomic<bool> closed_by_key = false;
  // Key 0 presses nothing. With no box the watcher polls 300 times 10 ms, so this test takes about
  // 3 seconds; a box that did appear would be clicked away and fail the check instead of hanging
  // the run.
  auto watcher = WatchBox(GetCurrentThreadId(), 0, closed_by_key);
  application.Guard([] { throw SilentAbort(); });
  EXPECT_FALSE(watcher.get().has_value());
}

// --- Focus ---------------------------------------------------------------------------------------

void PumpMessages(DWORD milliseconds) {
  // Keeps dispatching for the whole time even when the queue runs empty, since activation and
  // focus messages can arrive late; a single drain could end before them.
  const ULONGLONG end = GetTickCount64() + milliseconds;
  MSG message;
  while (GetTickCount64() < end) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  }
}

TEST(FormFocus, GoesToFirstInTabOrderAndReturnsWhereItWasAfterAMessageBox) {
  Application application(GetModuleHandleW(nullptr));
  PanelForm* form = application.Create<PanelForm>();
  form->Show();
  SetForegroundWindow(form->Handle());
  PumpMessages(300);
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_EQ(GetFocus(), form->first);

  // Focus moves off the first control, so that the last check can tell a restored focus from a
  // default one.
  SetFocus(form->second);
  std::atomic<bool> closed_by_key = false;
  auto watcher = WatchBox(GetCurrentThreadId(), VK_RETURN, closed_by_key);
  application.ShowMessage(L"x");
  ASSERT_TRUE(watcher.get().has_value());
  PumpMessages(300);
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_EQ(GetFocus(), form->second);
}

// Pressing the taskbar button of a minimised program, Windows activates the application's window
// while it is still minimised and then restores it, with no activation more. Wine activates it once
// more after the restore, which hides a program that waits for that second activation: this double
// drops it, so the program sees Windows' order.
class WindowsActivationOrderDouble {
 public:
  explicit WindowsActivationOrderDouble(HWND window)
      : window_(window),
        active_(GetActiveWindow() == window),
        original_(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC))) {
    // The property goes in before the swap, because Procedure reads it on every message and would
    // otherwise find null. The destructor undoes both in the opposite order.
    SetPropW(window, kSelf, this);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  }
  ~WindowsActivationOrderDouble() {
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    RemovePropW(window_, kSelf);
  }
  WindowsActivationOrderDouble(const WindowsActivationOrderDouble&) = delete;
  WindowsActivationOrderDouble& operator=(const WindowsActivationOrderDouble&) = delete;

 private:
  static constexpr wchar_t kSelf[] = L"WindowsActivationOrderDouble";

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = static_cast<WindowsActivationOrderDouble*>(GetPropW(window, kSelf));
    if (message == WM_ACTIVATE) {
      // Only the low word tells active from inactive; the high word is the minimised flag, which
      // is set for the activation this double has to let through.
      const bool activated = LOWORD(wparam) != WA_INACTIVE;
      // The activation while minimised finds active_ false, is passed on and sets it; one more
      // after the restore finds it true and is dropped, until a deactivation clears it.
      if (activated && self->active_) return 0;  // active already: Windows sends nothing
      self->active_ = activated;
    }
    return CallWindowProcW(self->original_, window, message, wparam, lparam);
  }

  HWND window_;
  bool active_;
  WNDPROC original_;
};

TEST(ApplicationRestore, ActivatedWhileMinimisedThenRestoredTheFormIsActiveWithItsFocusWithOrderDouble) {
  Application application(GetModuleHandleW(nullptr));
  PanelForm* form = application.Create<PanelForm>();
  ShowWindow(application.Handle(), SW_SHOWNORMAL);
  form->Show();
  SetForegroundWindow(form->Handle());
  PumpMessages(300);
  SetFocus(form->second);
  // Declared after the application, so it is destroyed first and the window gets its own procedure
  // back before the application goes.
  const WindowsActivationOrderDouble windows_order(application.Handle());

  application.Minimize();
  PumpMessages(300);
  // These two checks pin the starting state: without a minimised window and a hidden form, the
  // final checks could pass with nothing restored.
  ASSERT_TRUE(IsIconic(application.Handle()));
  ASSERT_FALSE(IsWindowVisible(form->Handle()));
  SetActiveWindow(application.Handle());  // the taskbar button pressed: activated first...
  PumpMessages(300);
  ASSERT_EQ(GetActiveWindow(), application.Handle());
  ShowWindow(application.Handle(), SW_RESTORE);  // ...restored then
  PumpMessages(300);

  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_EQ(GetFocus(), form->second);
}

}  // namespace
}  // namespace vora
