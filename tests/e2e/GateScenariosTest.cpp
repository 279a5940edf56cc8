// End-to-end scenarios: the real PreInstala.exe in a real window under Wine, driven from outside as a
// user would, against Wine's registry and a stand-in installer that records that it ran.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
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

// Read the gate's windows in real pixels, whatever DPI it runs at.
class DpiAwareDriver : public ::testing::Environment {
 public:
  void SetUp() override {
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    const auto set_context = reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    ASSERT_NE(set_context, nullptr);
    set_context(reinterpret_cast<HANDLE>(-4));  // per monitor, version 2
  }
};
const auto* const kDriverEnvironment = ::testing::AddGlobalTestEnvironment(new DpiAwareDriver);

// The window as the user must see it: bounds at 96 DPI relative to the parent's client area.
struct ExpectedControl {
  const char* name;
  int id;
  int parent;  // 0: the window
  int left, top, width, height;
  const wchar_t* class_name;  // nullptr: drawn by the program itself
  const wchar_t* text;
  bool tab_stop;
  bool label;
};

constexpr ExpectedControl kExpected[] = {
    {"Panel1", id::kPanel1, 0, 0, 0, 490, 65, nullptr, L"", false, false},
    {"Label6", id::kLabel6, id::kPanel1, 380, 48, 99, 13, L"Static", L"www.quenaro.net", false, true},
    {"Image5", id::kImage5, id::kPanel1, 10, 12, 136, 45, nullptr, L"", false, false},
    {"Panel2", id::kPanel2, 0, 0, 65, 490, 246, nullptr, L"", false, false},
    {"Label8", id::kLabel8, id::kPanel2, 11, 10, 296, 13, L"Static",
     L"Preencha os campos abaixo com o usuário e senha do firebird.", false, true},
    {"Label9", id::kLabel9, id::kPanel2, 12, 23, 158, 13, L"Static", L"Recomenda-se usuário SYSDBA.", false,
     true},
    {"Image1", id::kImage1, id::kPanel2, 292, 30, 193, 153, nullptr, L"", false, false},
    {"Label1", id::kLabel1, id::kPanel2, 17, 50, 36, 13, L"Static", L"Usuário", false, true},
    {"Label4", id::kLabel4, id::kPanel2, 17, 99, 34, 13, L"Static", L"Senha:", false, true},
    {"btnAvancar", id::kBtnAvancar, id::kPanel2, 405, 205, 75, 25, L"Button", L"Avançar  >", true, false},
    {"btnCancelar", id::kBtnCancelar, id::kPanel2, 325, 205, 75, 25, L"Button", L"Cancelar", true, false},
    {"Bevel3", id::kBevel3, id::kPanel2, 4, 187, 482, 2, L"Static", L"", false, false},
    {"edtUsuario", id::kEdtUsuario, id::kPanel2, 17, 69, 146, 21, L"Edit", L"sysdba", true, false},
    {"edtSenha", id::kEdtSenha, id::kPanel2, 17, 117, 146, 21, L"Edit", L"", true, false},
};

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (const wchar_t c : text) narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
  return narrow;
}

std::wstring CurrentTestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::wstring wide;
  for (const char c : name) wide.push_back(c == '/' ? L'_' : static_cast<wchar_t>(c));
  return wide;
}

HWND Control(HWND window, int control_id) {
  if (HWND direct = GetDlgItem(window, control_id)) return direct;
  for (const int panel : {id::kPanel1, id::kPanel2}) {
    if (HWND inside = GetDlgItem(GetDlgItem(window, panel), control_id)) return inside;
  }
  return nullptr;
}

bool SameClass(const std::wstring& actual, const wchar_t* expected) {
  return CompareStringOrdinal(actual.c_str(), -1, expected, -1, TRUE) == CSTR_EQUAL;
}

class GateScenario : public ::testing::Test {
 protected:
  ScenarioRegistry registry_;
  ScenarioFolder folder_{CurrentTestName()};

  // The gate with the stand-in installer beside it, started from a different current folder.
  GateProcess StartGate(const std::wstring& file_name = L"PreInstala.exe") {
    const std::wstring gate = folder_.PlaceGate(file_name);
    return GateProcess(gate, folder_.CurrentFolder(), folder_.RecordPath());
  }

  // A gate that waits for the login: a default instance registered, and the stand-in installer beside
  // it, so that "the installer did not run" means something.
  GateProcess StartWaitingGate() {
    registry_.SetDefaultInstance("DefaultInstance");
    folder_.PlaceInstallerBesideGate();
    return StartGate();
  }

  void ExpectInstallerNotRun() const {
    EXPECT_EQ(folder_.InstallerRecord(), "") << "the installer was started";
  }

  // Ends a waiting gate with "Cancelar" and checks that it ends with exit code 0.
  static void CancelAndExpectExit(GateProcess& gate, HWND window) {
    ClickButton(Control(window, id::kBtnCancelar));
    EXPECT_EQ(gate.WaitForExit(), DWORD{0});
  }

  // Checks every control of the table at `dpi`: parent, class, text, rectangle (labels fit their
  // text, so their size is allowed the few pixels by which the font's glyphs scale unevenly).
  static void ExpectLayout(HWND window, UINT dpi) {
    const auto scale = [dpi](int length) { return MulDiv(length, static_cast<int>(dpi), 96); };
    for (const ExpectedControl& expected : kExpected) {
      SCOPED_TRACE(expected.name);
      const HWND control = Control(window, expected.id);
      ASSERT_NE(control, nullptr);
      const HWND parent = expected.parent == 0 ? window : Control(window, expected.parent);
      EXPECT_EQ(GetParent(control), parent);
      if (expected.class_name != nullptr) {
        EXPECT_TRUE(SameClass(ClassOf(control), expected.class_name));
      }
      if (expected.text != nullptr) {
        EXPECT_EQ(TextOf(control), expected.text);
      }
      const RECT rect = RectInParent(control);
      EXPECT_EQ(rect.left, scale(expected.left));
      EXPECT_EQ(rect.top, scale(expected.top));
      const int width = rect.right - rect.left;
      const int height = rect.bottom - rect.top;
      if (expected.label && dpi != 96) {
        EXPECT_NEAR(width, scale(expected.width), 1 + scale(expected.width) / 50);
        EXPECT_NEAR(height, scale(expected.height), 1);
      } else {
        EXPECT_EQ(width, scale(expected.width));
        EXPECT_EQ(height, scale(expected.height));
      }
      const bool tab_stop = (GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) != 0;
      EXPECT_EQ(tab_stop, expected.tab_stop);
    }
  }

  static void SavePictureIfAsked(HWND window, const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"VORA_SCREENSHOT_DIR", folder, MAX_PATH) == 0) return;
    CreateDirectoryW(folder, nullptr);
    Sleep(300);  // let the window finish painting
    EXPECT_TRUE(SaveWindowPicture(window, std::wstring(folder) + L"\\" + name));
  }
};

// --- No default instance: the installer runs at once and the gate ends, asking nothing ----------

struct NoInstanceCase {
  const char* name;
  std::function<void(ScenarioRegistry&)> prepare;
};

// Shown in the names of the cases.
void PrintTo(const NoInstanceCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

class HandOverWithoutInstance : public GateScenario, public ::testing::WithParamInterface<NoInstanceCase> {};

TEST_P(HandOverWithoutInstance, StartsInstallerFromGateFolderAndEndsWithoutMessage) {
  GetParam().prepare(registry_);
  folder_.PlaceInstallerBesideGate();
  GateProcess gate = StartGate();

  EXPECT_EQ(gate.WaitForExit(), DWORD{0});
  EXPECT_FALSE(gate.SawMessageBox());
  ASSERT_TRUE(WaitUntil([&] { return !folder_.InstallerRecord().empty(); }, ScaledWait(10000)))
      << "the installer did not run";
  std::wstring gate_folder = folder_.GateFolder();
  gate_folder.pop_back();  // without the trailing backslash
  const std::string record = folder_.InstallerRecord();
  EXPECT_NE(record.find("folder=" + Narrow(gate_folder) + "\n"), std::string::npos) << record;
  EXPECT_NE(record.find("arguments=\n"), std::string::npos) << record;
}

INSTANTIATE_TEST_SUITE_P(
    Registry, HandOverWithoutInstance,
    ::testing::Values(NoInstanceCase{"NoFirebirdKey", [](ScenarioRegistry&) {}},
                      NoInstanceCase{"KeyWithoutDefaultInstance",
                                     [](ScenarioRegistry& r) { r.CreateInstancesKey(); }},
                      NoInstanceCase{"EmptyText", [](ScenarioRegistry& r) { r.SetDefaultInstance(""); }},
                      NoInstanceCase{"BlanksOnly", [](ScenarioRegistry& r) { r.SetDefaultInstance("    "); }},
                      NoInstanceCase{"BlanksAndControlCharacters",
                                     [](ScenarioRegistry& r) { r.SetDefaultInstance(" \t\r\n\x01\x1f "); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GateScenario, InstallerIsNeverTakenFromTheCurrentFolder) {
  folder_.PlaceInstallerInCurrentFolder();  // and none beside the gate
  GateProcess gate = StartGate();

  EXPECT_EQ(gate.WaitForExit(), DWORD{0});
  EXPECT_FALSE(gate.SawMessageBox());
  Sleep(ScaledWait(500));  // a started installer would have written its record by now
  ExpectInstallerNotRun();
}

BOOL CALLBACK NoteIfVisible(HWND window, LPARAM found) {
  if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

// The visible top-level windows of the whole session.
std::vector<HWND> VisibleTopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(NoteIfVisible, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The visible top-level windows that are not among `before`, as "class \"caption\"" lines.
std::string NewWindows(const std::vector<HWND>& before) {
  std::string described;
  for (const HWND window : VisibleTopLevelWindows()) {
    if (std::find(before.begin(), before.end(), window) == before.end())
      described += Narrow(ClassOf(window)) + " \"" + Narrow(TextOf(window)) + "\"\n";
  }
  return described;
}

// The shell opens whatever it is given: a folder named like the installer would open in a file
// manager's window. The gate ends as after a failed start instead.
TEST_F(GateScenario, FolderNamedLikeTheInstallerIsNotOpened) {
  folder_.PlaceFolderBesideGate(L"Instala.exe");
  const std::vector<HWND> before = VisibleTopLevelWindows();
  GateProcess gate = StartGate();

  EXPECT_EQ(gate.WaitForExit(), DWORD{0});
  EXPECT_FALSE(gate.SawMessageBox());
  // A file manager started on the folder shows its window within seconds.
  WaitUntil([&] { return !NewWindows(before).empty(); }, ScaledWait(8000));
  EXPECT_EQ(NewWindows(before), "");
}

// --- A registered instance: the window waits ----------------------------------------------------

class WindowWithInstance : public GateScenario, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowWithInstance, WaitsForInputWithoutStartingInstaller) {
  registry_.SetDefaultInstance(GetParam());
  folder_.PlaceInstallerBesideGate();
  GateProcess gate = StartGate();

  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  Sleep(700);
  EXPECT_TRUE(gate.Running());
  EXPECT_FALSE(gate.SawMessageBox());
  ExpectInstallerNotRun();
  CancelAndExpectExit(gate, window);
}

INSTANTIATE_TEST_SUITE_P(Registry, WindowWithInstance,
                         ::testing::Values("C:\\Program Files\\Firebird\\Firebird_2_0", "NoSuchInstance",
                                           "x"));

// How many pixels of a screen rectangle are near a colour (within `tolerance` on each channel).
int PixelsNear(const RECT& area, COLORREF colour, int tolerance) {
  int count = 0;
  for (LONG y = area.top; y < area.bottom; ++y) {
    for (LONG x = area.left; x < area.right; ++x) {
      const COLORREF pixel = ScreenPixel({x, y});
      if (std::abs(GetRValue(pixel) - GetRValue(colour)) <= tolerance &&
          std::abs(GetGValue(pixel) - GetGValue(colour)) <= tolerance &&
          std::abs(GetBValue(pixel) - GetBValue(colour)) <= tolerance) {
        ++count;
      }
    }
  }
  return count;
}

// The caption shows the program's icon at its left end: the navy ring and the amber tail of the
// maker's mark. (WM_GETICON would say so on Windows; Wine answers it for no other process, so the
// drawn caption is read instead. The taskbar takes the same icon.)
TEST_F(GateScenario, CaptionShowsTheProgramIcon) {
  const ScreenDpiSetting dpi(96);
  GateProcess gate = StartWaitingGate();
  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);

  RECT frame{};
  GetWindowRect(window, &frame);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  // From the frame's left edge, as wide as the caption is high: where the small icon is drawn.
  const RECT icon_area{frame.left, frame.top, frame.left + (client.y - frame.top), client.y};
  int navy = 0;
  int amber = 0;
  WaitUntil(
      [&] {
        navy = PixelsNear(icon_area, RGB(0, 0, 128), 24);
        amber = PixelsNear(icon_area, RGB(232, 140, 24), 24);
        return navy >= 20 && amber >= 4;
      },
      ScaledWait(5000));
  EXPECT_GE(navy, 20) << "the navy ring is not in the caption";
  EXPECT_GE(amber, 4) << "the amber tail is not in the caption";

  CancelAndExpectExit(gate, window);
}

TEST_F(GateScenario, WindowShowsTheControlsOfItsTableAt96Dpi) {
  const ScreenDpiSetting dpi(96);
  GateProcess gate = StartWaitingGate();
  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);

  EXPECT_EQ(TextOf(window), L"Quenaro Sistemas");
  const RECT client = ClientRect(window);
  EXPECT_EQ(client.right, 490);
  EXPECT_EQ(client.bottom, 311);
  ExpectLayout(window, 96);

  // Centred on the screen.
  RECT frame{};
  GetWindowRect(window, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  EXPECT_NEAR(frame.left + frame.right, monitor.rcMonitor.left + monitor.rcMonitor.right, 1);
  EXPECT_NEAR(frame.top + frame.bottom, monitor.rcMonitor.top + monitor.rcMonitor.bottom, 1);

  // The password box shows "*"; neither box limits or changes what is typed.
  const HWND password = Control(window, id::kEdtSenha);
  EXPECT_EQ(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), L'*');
  for (const HWND edit : {Control(window, id::kEdtUsuario), password}) {
    EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE) & (ES_UPPERCASE | ES_LOWERCASE | ES_MULTILINE), 0);
    EXPECT_GE(static_cast<DWORD>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0)), DWORD{0x7FFFFFFE});
  }
  EXPECT_EQ(GetWindowLongW(Control(window, id::kEdtUsuario), GWL_STYLE) & ES_PASSWORD, 0);
  // Screen readers name a box by the static text right before it in z-order (Wine's accessibility
  // proxy gives no names, so the order itself is checked).
  EXPECT_EQ(GetWindow(Control(window, id::kEdtUsuario), GW_HWNDPREV), Control(window, id::kLabel1));
  EXPECT_EQ(GetWindow(password, GW_HWNDPREV), Control(window, id::kLabel4));
  // Input methods stay on for the gate's thread (a user name in Chinese, Japanese or Korean is typed
  // through one): the thread has its default input-method window.
  EXPECT_NE(gate.FindTopLevel(L"IME", false), nullptr) << "input methods are switched off for the gate";
  // No default push button.
  for (const int button : {id::kBtnAvancar, id::kBtnCancelar}) {
    EXPECT_EQ(GetWindowLongW(Control(window, button), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  }
  // Colours as painted: the white header, the body in the window colour, the web address in navy.
  const HWND header = Control(window, id::kPanel1);
  POINT in_header{200, 30};
  ClientToScreen(header, &in_header);
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(in_header) == RGB(255, 255, 255); }, 3000));
  POINT in_body{200, 170};
  ClientToScreen(Control(window, id::kPanel2), &in_body);
  EXPECT_EQ(ScreenPixel(in_body), GetSysColor(COLOR_WINDOW));
  const HWND address = Control(window, id::kLabel6);
  bool navy = false;
  for (int x = 0; x < 99 && !navy; ++x) {
    for (int y = 0; y < 13 && !navy; ++y) {
      POINT point{x, y};
      ClientToScreen(address, &point);
      navy = ScreenPixel(point) == RGB(0, 0, 128);
    }
  }
  EXPECT_TRUE(navy) << "the web address is not drawn in navy";

  SavePictureIfAsked(window, L"window-96dpi.bmp");
  CancelAndExpectExit(gate, window);
}

TEST_F(GateScenario, WindowAndControlsScaleByOneAndAHalfAt144Dpi) {
  const ScreenDpiSetting dpi(144);
  GateProcess gate = StartWaitingGate();
  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);

  const RECT client = ClientRect(window);
  EXPECT_EQ(client.right, 735);
  EXPECT_EQ(client.bottom, 467);
  ExpectLayout(window, 144);

  SavePictureIfAsked(window, L"window-144dpi.bmp");
  CancelAndExpectExit(gate, window);
}

// --- Focus and keys -------------------------------------------------------------------------------

TEST_F(GateScenario, FocusStartsOnNextAndTabCyclesBothWays) {
  GateProcess gate = StartWaitingGate();
  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  const HWND next = Control(window, id::kBtnAvancar);
  const HWND cancel = Control(window, id::kBtnCancelar);
  const HWND user = Control(window, id::kEdtUsuario);
  const HWND password = Control(window, id::kEdtSenha);

  EXPECT_TRUE(WaitUntil([&] { return gate.ActiveWindow() == window; }, 5000));
  ASSERT_EQ(gate.WaitForFocus(next), next);
  for (const HWND expected : {cancel, user, password, next}) {
    PressKey(gate.Focus(), VK_TAB);
    ASSERT_EQ(gate.WaitForFocus(expected), expected);
  }
  for (const HWND expected : {password, user, cancel, next}) {
    PressShiftTab(gate.Focus(), ThreadOf(window));
    ASSERT_EQ(gate.WaitForFocus(expected), expected);
  }
  CancelAndExpectExit(gate, window);
}

TEST_F(GateScenario, EscapeAndEnterInAnEditBoxDoNothing) {
  GateProcess gate = StartWaitingGate();
  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  const HWND next = Control(window, id::kBtnAvancar);
  const HWND user = Control(window, id::kEdtUsuario);
  const HWND password = Control(window, id::kEdtSenha);
  ASSERT_EQ(gate.WaitForFocus(next), next);

  PressKey(next, VK_ESCAPE);
  for (const HWND edit : {user, password}) {
    while (gate.Focus() != edit && gate.Running()) {
      PressKey(gate.Focus(), VK_TAB);
      Sleep(50);
    }
    PressKey(edit, VK_RETURN);
    PressKey(edit, VK_ESCAPE);
  }
  Sleep(700);
  EXPECT_TRUE(gate.Running());
  EXPECT_FALSE(gate.SawMessageBox());
  EXPECT_EQ(gate.Focus(), password);
  EXPECT_EQ(TextOf(user), L"sysdba");
  EXPECT_EQ(TextOf(password), L"");
  ExpectInstallerNotRun();
  CancelAndExpectExit(gate, window);
}

class KeyOnFocusedCancel : public GateScenario, public ::testing::WithParamInterface<UINT> {};

TEST_P(KeyOnFocusedCancel, PressesItAndEnds) {
  GateProcess gate = StartWaitingGate();
  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  const HWND next = Control(window, id::kBtnAvancar);
  const HWND cancel = Control(window, id::kBtnCancelar);
  ASSERT_EQ(gate.WaitForFocus(next), next);
  PressKey(next, VK_TAB);
  ASSERT_EQ(gate.WaitForFocus(cancel), cancel);

  PressKey(cancel, GetParam());
  EXPECT_EQ(gate.WaitForExit(5000), DWORD{0});
  EXPECT_FALSE(gate.SawMessageBox());
  ExpectInstallerNotRun();
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyOnFocusedCancel, ::testing::Values(UINT{VK_RETURN}, UINT{VK_SPACE}),
                         [](const auto& test) { return test.param == VK_RETURN ? "Enter" : "Space"; });

// --- Ways of ending -------------------------------------------------------------------------------

struct EndingCase {
  const char* name;
  std::function<void(HWND window)> act;
};

void PrintTo(const EndingCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

class WaysOfEnding : public GateScenario, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(WaysOfEnding, EndWithZeroWithoutInstallerOrQuestion) {
  GateProcess gate = StartWaitingGate();
  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return gate.Focus() != nullptr; }, 5000));

  GetParam().act(window);
  EXPECT_EQ(gate.WaitForExit(5000), DWORD{0});
  EXPECT_FALSE(gate.SawMessageBox());
  ExpectInstallerNotRun();
}

INSTANTIATE_TEST_SUITE_P(
    Closing, WaysOfEnding,
    ::testing::Values(EndingCase{"CancelarButton", [](HWND w) { ClickButton(Control(w, id::kBtnCancelar)); }},
                      EndingCase{"CloseBox", [](HWND w) { ASSERT_TRUE(ClickCloseBox(w)); }},
                      EndingCase{"AltF4", [](HWND w) { PressAltF4(Control(w, id::kBtnAvancar)); }}),
    [](const auto& test) { return std::string(test.param.name); });

// The application's own window, the first the gate makes, cannot be made: on Windows when the
// session's window quota is used up or the process may not use its desktop. Wine always makes it, so
// a desktop hook refuses it (tests/support/WindowHooks.cpp). With no instance registered, the gate
// would otherwise start the installer at once.
TEST_F(GateScenario, ApplicationWindowRefusedByHookDoubleEndsWithZeroStartingNothing) {
  folder_.PlaceInstallerBesideGate();
  const DesktopHook refuse(WH_CBT, "RefuseApplicationWindow");
  ASSERT_TRUE(refuse);
  GateProcess gate = StartGate();

  EXPECT_EQ(gate.WaitForExit(), DWORD{0});
  EXPECT_FALSE(gate.SawMessageBox());
  Sleep(ScaledWait(500));  // a started installer would have written its record by now
  ExpectInstallerNotRun();
}

// --- A value that is not text: the default error report ------------------------------------------

TEST_F(GateScenario, NumberValueShowsErrorReportThenWindowWaits) {
  registry_.SetDefaultInstanceNumber(42);
  folder_.PlaceInstallerBesideGate();
  GateProcess gate = StartGate();

  const auto box = gate.WaitForMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, L"Preinstala");
  EXPECT_EQ(box->text, L"Invalid data type for 'DefaultInstance'");
  EXPECT_NE(box->icon, nullptr) << "no error icon";
  EXPECT_EQ(box->buttons, std::vector<std::wstring>{L"OK"});
  ASSERT_NE(box->ok_button, nullptr);
  ClickButton(box->ok_button);

  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  const HWND next = Control(window, id::kBtnAvancar);
  EXPECT_EQ(gate.WaitForFocus(next), next);
  Sleep(500);
  EXPECT_TRUE(gate.Running());
  ExpectInstallerNotRun();
  CancelAndExpectExit(gate, window);
}

// --- The title: from the executable's file name -------------------------------------------------

struct TitleCase {
  const wchar_t* file_name;
  const wchar_t* title;
};

void PrintTo(const TitleCase& test_case, std::ostream* out) {
  *out << Narrow(test_case.file_name);
}

class TitleRule : public GateScenario, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleRule, ErrorBoxCaptionIsTheTitleOfTheFileName) {
  registry_.SetDefaultInstanceNumber(1);
  GateProcess gate = StartGate(GetParam().file_name);

  const auto box = gate.WaitForMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, GetParam().title);
  ClickButton(box->ok_button);
  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextOf(window), L"Quenaro Sistemas");  // the window's own caption does not change
  CancelAndExpectExit(gate, window);
}

INSTANTIATE_TEST_SUITE_P(FileNames, TitleRule,
                         ::testing::Values(TitleCase{L"PreInstala.exe", L"Preinstala"},
                                           TitleCase{L"Gate.Setup.v2.exe", L"Gate"},
                                           TitleCase{L"PreINSTALAdorVORA.exe", L"Preinstaladorvora"},
                                           TitleCase{L"vORA.exe", L"vora"}),
                         [](const auto& test) { return "Case" + std::to_string(test.index); });

}  // namespace
}  // namespace vora::e2e
