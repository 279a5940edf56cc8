// End-to-end scenarios of "Avançar  >": the real PreInstala.exe under Wine, driven from outside as a
// user would. The login and version steps go to the real Firebird server through the bridge
// gds32.dll beside the gate; where no real server can give the case (a 2.0.3 version text, a failing
// detach, a record of the attachments), the client-library double stands beside the gate instead.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <psapi.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <iostream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/firebird/FirebirdApi.h"
#include "tests/e2e/NextCheckScenario.h"
#include "tests/support/SysdbaPassword.h"

namespace vora::e2e {
namespace {

// Users the fixture in CMakeLists.txt creates on the real server for these scenarios.
constexpr wchar_t kTestUser[] = L"VORA_NEXT_E2E";
constexpr wchar_t kTestPassword[] = L"Next-E2E=7 x";
constexpr char kRobustUser[] = "VORA_NEXT_ROBUST";
constexpr char kRobustPassword[] = "Robust-Next-3";

std::wstring Wide(const char* text) {
  std::wstring wide;
  for (; *text != '\0'; ++text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
  return wide;
}

// The bytes of a service parameter block as the double records them (hex).
std::string SpbHex(const std::string& user, const std::string& password) {
  std::string spb{'\x02', '\x02', '\x1c', static_cast<char>(user.size())};
  spb += user;
  spb += '\x1d';
  spb += static_cast<char>(password.size());
  spb += password;
  std::string hex;
  for (const char c : spb) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    hex += digits;
  }
  return hex;
}

using NextCheck = NextCheckScenario;
using NextCheckWithClientDouble = NextCheckOnWindows7WithDouble;

// --- Against the real server, through the bridge ----------------------------------------------

TEST_F(NextCheck, EnterAtOnceOnNextWithEmptyPasswordShowsBlankFieldMessage) {
  GateProcess gate = StartGate(ClientLibraryBeside::kBridgeToRealServer);
  const GateWindow window = WaitForWindow(gate);
  ASSERT_NE(window.window, nullptr);
  ASSERT_EQ(gate.Focus(), window.next);

  PressKey(window.next, VK_RETURN);
  ExpectPlainMessageClosedBy(gate, kBlankFieldsMessage, VK_RETURN);
  ExpectWindowStays(gate, window);
  EXPECT_EQ(TextOf(window.user), L"sysdba");
  ExpectInstallerNotRun();
  ClickButton(window.cancel);
  EXPECT_EQ(gate.WaitForExit(), DWORD{0});
}

TEST_F(NextCheck, WrongPasswordIsRefusedThenEveryClickStartsAgainFromStepOne) {
  GateProcess gate = StartGate(ClientLibraryBeside::kBridgeToRealServer);
  const GateWindow window = WaitForWindow(gate);
  ASSERT_NE(window.window, nullptr);
  Retype(window.user, kTestUser);
  Retype(window.password, L"not the password");

  ClickButton(window.next);
  ExpectPlainMessageClosedBy(gate, kInvalidUserMessage, VK_ESCAPE);
  ExpectWindowStays(gate, window);
  EXPECT_EQ(TextOf(window.user), kTestUser);
  EXPECT_EQ(TextOf(window.password), L"not the password");

  // Nothing is remembered: with the user name blanked the next click stops at step 1.
  Retype(window.user, L"   ");
  ClickButton(window.next);
  ExpectPlainMessageClosedBy(gate, kBlankFieldsMessage, VK_RETURN);
  ExpectWindowStays(gate, window);

  // Corrected: the login passes, and the real 3.0 server's version is refused.
  Retype(window.user, kTestUser);
  Retype(window.password, kTestPassword);
  ClickButton(window.next);
  ExpectPlainMessageClosedBy(gate, kServerVersionMessage, VK_RETURN);
  ExpectEndsWithoutFurtherMessage(gate);
  ExpectInstallerNotRun();
}

TEST_F(NextCheck, BlanksAndControlCharactersAroundTheCredentialsAreTrimmed) {
  GateProcess gate = StartGate(ClientLibraryBeside::kBridgeToRealServer);
  const GateWindow window = WaitForWindow(gate);
  ASSERT_NE(window.window, nullptr);
  // Pasted, since no key gives these characters; the server knows the names without them.
  PasteText(window.user, std::wstring(L" \t\x01") + kTestUser + L"\x1f  ");
  PasteText(window.password, std::wstring(L"\x02  ") + kTestPassword + L" \t");

  ClickButton(window.next);
  ExpectPlainMessageClosedBy(gate, kServerVersionMessage, VK_ESCAPE);
  ExpectEndsWithoutFurtherMessage(gate);
  ExpectInstallerNotRun();
}

TEST_F(NextCheck, RealServerVersionIsRefusedAndWindowsIsNotExamined) {
  // A Windows version that would be refused too: only the server-version message may appear.
  windows_.Set("Microsoft Windows XP", "5.1", "2600.xpsp.080413-2111");
  GateProcess gate = StartGate(ClientLibraryBeside::kBridgeToRealServer);
  const GateWindow window = WaitForWindow(gate);
  ASSERT_NE(window.window, nullptr);
  Retype(window.password, Wide(test::SysdbaPassword().c_str()));

  PressKey(window.next, VK_RETURN);
  ExpectPlainMessageClosedBy(gate, kServerVersionMessage, VK_RETURN);
  ExpectEndsWithoutFurtherMessage(gate);
  ExpectInstallerNotRun();
}

// --- Blank fields: one message, no attach (seen in the double's record) ------------------------

struct BlankCase {
  const char* name;
  const wchar_t* user;
  const wchar_t* password;
  UINT close_key;
};

void PrintTo(const BlankCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

class BlankFields : public NextCheckScenario, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(BlankFields, OneMessageWindowStaysNoAttachWithClientDouble) {
  SetDoubleServerVersion(kServerVersion203);
  GateProcess gate = StartGate(ClientLibraryBeside::kDouble);
  const GateWindow window = WaitForWindow(gate);
  ASSERT_NE(window.window, nullptr);
  PasteText(window.user, GetParam().user);
  PasteText(window.password, GetParam().password);

  ClickButton(window.next);
  ExpectPlainMessageClosedBy(gate, kBlankFieldsMessage, GetParam().close_key);
  ExpectWindowStays(gate, window);
  EXPECT_EQ(TextOf(window.user), GetParam().user);
  EXPECT_EQ(folder_.ClientDoubleRecord(), "") << "a probe was called";
  ExpectInstallerNotRun();
  ClickButton(window.cancel);
  EXPECT_EQ(gate.WaitForExit(), DWORD{0});
}

INSTANTIATE_TEST_SUITE_P(Fields, BlankFields,
                         ::testing::Values(BlankCase{"SysdbaWithEmptyPassword", L"sysdba", L"", VK_RETURN},
                                           BlankCase{"BothEmpty", L"", L"", VK_ESCAPE},
                                           BlankCase{"UserBlanksOnly", L"  \t ", L"secret", VK_RETURN},
                                           BlankCase{"PasswordBlanksAndControlsOnly", L"sysdba",
                                                     L" \x01\x1f ", VK_ESCAPE}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Credentials as typed: the ANSI code page without best-fit mapping ----------------------------

// The gate's code page under this Wine, which the expected bytes below are written in.
constexpr UINT kWindows1252 = 1252;

struct OutsideCodePageCase {
  const char* name;
  const wchar_t* user;  // nullptr: the box keeps "sysdba"
  const wchar_t* password;
};

void PrintTo(const OutsideCodePageCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

class CredentialsOutsideTheCodePage : public NextCheckOnWindows7WithDouble,
                                      public ::testing::WithParamInterface<OutsideCodePageCase> {};

TEST_P(CredentialsOutsideTheCodePage, InvalidUserWithoutAnAttachWithClientDouble) {
  ASSERT_EQ(GetACP(), kWindows1252);
  ASSERT_NO_FATAL_FAILURE(StartEnterAndClickNext(GetParam().password, GetParam().user));

  ExpectPlainMessageClosedBy(Gate(), kInvalidUserMessage, VK_RETURN);
  ExpectWindowStays(Gate(), Window());
  EXPECT_EQ(TextOf(Window().password), GetParam().password);
  EXPECT_EQ(folder_.ClientDoubleRecord(), "") << "the client library was called";
  ExpectInstallerNotRun();
  ClickButton(Window().cancel);
  EXPECT_EQ(Gate().WaitForExit(), DWORD{0});
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CredentialsOutsideTheCodePage,
    // Best-fit mapping would send "Lodz" for the first and "???" for the second.
    ::testing::Values(OutsideCodePageCase{"PasswordWithPolishLetters", nullptr, L"\u0141\u00f3d\u017a"},
                      OutsideCodePageCase{"UserNameInChinese", L"\u7ba1\u7406\u5458", L"masterkey"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NextCheckWithClientDouble, AccentedLettersReachTheAttachAsTheirCodePageBytes) {
  ASSERT_EQ(GetACP(), kWindows1252);
  ASSERT_NO_FATAL_FAILURE(StartEnterAndClickNext(L"caf\u00e9", L"concei\u00e7\u00e3o"));

  EXPECT_EQ(Gate().WaitForExit(), DWORD{0});
  EXPECT_FALSE(Gate().SawMessageBox());
  ExpectInstallerRan();
  // "ç" 0xE7, "ã" 0xE3, "é" 0xE9 in Windows-1252; both attachments log in with them.
  const std::string spb = SpbHex("concei\xe7\xe3o", "caf\xe9");
  EXPECT_EQ(folder_.ClientDoubleRecord(),
            "calls=attach;detach;attach;query;detach;\nopen=0\nspbs=" + spb + ";" + spb + ";\n");
}

// --- A refused login through the double: the library's error reaches the message ----------------

TEST_F(NextCheckWithClientDouble, RefusedLoginShowsInvalidUserAndWindowStays) {
  SetGateEnvironment(L"VORA_CLIENT_DOUBLE_ATTACH_ERROR", L"335544472");  // isc_login, as a server refuses
  ASSERT_NO_FATAL_FAILURE(StartEnterAndClickNext(L"masterkey"));

  ExpectPlainMessageClosedBy(Gate(), kInvalidUserMessage, VK_RETURN);
  ExpectWindowStays(Gate(), Window());
  EXPECT_EQ(TextOf(Window().password), L"masterkey");
  // One attach with the typed credentials, refused: nothing left open, no version query.
  EXPECT_EQ(folder_.ClientDoubleRecord(),
            "calls=attach;\nopen=0\nspbs=" + SpbHex("sysdba", "masterkey") + ";\n");
  ExpectInstallerNotRun();
  ClickButton(Window().cancel);
  EXPECT_EQ(Gate().WaitForExit(), DWORD{0});
}

// --- With the double: the version steps and the hand-over -------------------------------------

struct WindowsCase {
  const char* name;
  const char* product_name;
  const char* current_version;
  const char* build_lab;
  UINT close_key = VK_RETURN;  // for the message, where there is one
};

void PrintTo(const WindowsCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

class WindowsAccepted : public NextCheckOnWindows7WithDouble,
                        public ::testing::WithParamInterface<WindowsCase> {};

TEST_P(WindowsAccepted, InstallerRunsAfterTwoDetachedAttachmentsWithClientDouble) {
  windows_.Set(GetParam().product_name, GetParam().current_version, GetParam().build_lab);
  ASSERT_NO_FATAL_FAILURE(StartEnterAndClickNext(L"  masterkey\t", nullptr, Entry::kPasted));

  EXPECT_EQ(Gate().WaitForExit(), DWORD{0});
  EXPECT_FALSE(Gate().SawMessageBox());
  ExpectInstallerRan();
  // The login test's attachment is detached before the version step attaches again; both logged in
  // with the trimmed texts.
  EXPECT_EQ(folder_.ClientDoubleRecord(),
            "calls=attach;detach;attach;query;detach;\nopen=0\nspbs=" + SpbHex("sysdba", "masterkey") + ";" +
                SpbHex("sysdba", "masterkey") + ";\n");
}

INSTANTIATE_TEST_SUITE_P(Registry, WindowsAccepted,
                         ::testing::Values(WindowsCase{"Windows7Sp1", "Windows 7 Professional", "6.1",
                                                       "7601.win7sp1_rtm.101119-1850"},
                                           WindowsCase{"Windows10", "Windows 10 Pro", "6.3",
                                                       "19041.vb_release.191206-1406"},
                                           WindowsCase{"VistaSix", "Windows Vista (TM) Business", "6.0",
                                                       "6002.vistasp2_gdr.090803-2358"},
                                           WindowsCase{"NoProductName", nullptr, "5.1", nullptr}),
                         [](const auto& test) { return std::string(test.param.name); });

class WindowsRefused : public NextCheckOnWindows7WithDouble,
                       public ::testing::WithParamInterface<WindowsCase> {};

TEST_P(WindowsRefused, WindowsMessageThenTheEndWithClientDouble) {
  windows_.Set(GetParam().product_name, GetParam().current_version, GetParam().build_lab);
  ASSERT_NO_FATAL_FAILURE(StartEnterAndClickNext(L"masterkey"));

  ExpectPlainMessageClosedBy(Gate(), kWindowsVersionMessage, GetParam().close_key);
  ExpectEndsWithoutFurtherMessage(Gate());
  ExpectInstallerNotRun();
}

INSTANTIATE_TEST_SUITE_P(Registry, WindowsRefused,
                         ::testing::Values(WindowsCase{"Windows7WithoutSp1", "Windows 7 Professional", "6.1",
                                                       "7600.win7_rtm.090713-1255"},
                                           WindowsCase{"Windows7WithoutBuildLab", "Windows 7 Ultimate", "6.1",
                                                       nullptr},
                                           WindowsCase{"ServerVersion52", "Windows Server 2003", "5.2",
                                                       "3790.srv03_sp2_rtm.070216-1710"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Wine told to be the oldest system each build must start on, for programs named PreInstala.exe
// (its per-program version setting): Windows XP for the 32-bit gate, Server 2003 x64 for the 64-bit
// one. The former setting comes back when done.
class WineReportsWindowsXp {
 public:
  WineReportsWindowsXp() {
    RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                    key_.put(), nullptr);
    DWORD size = sizeof previous_;
    had_value_ = RegQueryValueExW(key_.get(), L"Version", nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(previous_), &size) == ERROR_SUCCESS;
    Put(sizeof(void*) == 8 ? L"winxp64" : L"winxp");
  }
  ~WineReportsWindowsXp() {
    if (had_value_) {
      Put(previous_);
    } else {
      RegDeleteValueW(key_.get(), L"Version");
    }
  }
  WineReportsWindowsXp(const WineReportsWindowsXp&) = delete;
  WineReportsWindowsXp& operator=(const WineReportsWindowsXp&) = delete;

 private:
  static constexpr wchar_t kKey[] = L"Software\\Wine\\AppDefaults\\PreInstala.exe";
  void Put(const wchar_t* version) {
    RegSetValueExW(key_.get(), L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                   static_cast<DWORD>((wcslen(version) + 1) * sizeof(wchar_t)));
  }

  KeyHandle key_;
  bool had_value_ = false;
  wchar_t previous_[64] = {};
};

// The system version a running process was given (its process environment block holds it, as the
// system loader filled it in): major * 100 + minor, or 0 when it cannot be read.
unsigned SystemVersionSeenBy(HANDLE process) {
  using QueryFn = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<QueryFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  struct {
    void* reserved1;
    BYTE* peb;
    void* reserved2[4];
  } basic{};
  if (query == nullptr || query(process, 0 /* ProcessBasicInformation */, &basic, sizeof basic, nullptr) != 0)
    return 0;
  // OSMajorVersion and OSMinorVersion, two ULONGs, where each processor's layout puts them.
  const std::size_t offset = sizeof(void*) == 8 ? 0x118 : 0xA4;
  ULONG version[2] = {};
  if (!ReadProcessMemory(process, basic.peb + offset, version, sizeof version, nullptr)) return 0;
  return version[0] * 100 + version[1];
}

// The oldest systems the gate must start on, only to say no: Wine reports Windows XP SP3 to the
// 32-bit gate and Server 2003 x64 to the 64-bit one, and the registry holds that system's values.
TEST_F(NextCheckWithClientDouble, OnWindowsXpTheWindowsMessageThenTheEnd) {
  const bool x64 = sizeof(void*) == 8;
  const WineReportsWindowsXp xp;
  if (x64) {
    windows_.Set("Microsoft Windows Server 2003", "5.2", "3790.srv03_sp2_qfe.100203-1646");
  } else {
    windows_.Set("Microsoft Windows XP", "5.1", "2600.xpsp.080413-2111");
  }
  ASSERT_NO_FATAL_FAILURE(StartEnterAndClickNext(L"masterkey"));
  EXPECT_EQ(SystemVersionSeenBy(Gate().Process()), x64 ? 502u : 501u);

  ExpectPlainMessageClosedBy(Gate(), kWindowsVersionMessage, VK_RETURN);
  ExpectEndsWithoutFurtherMessage(Gate());
  ExpectInstallerNotRun();
}

TEST_F(NextCheckWithClientDouble, BothVersionsWrongShowOnlyTheServerMessage) {
  windows_.Set("Windows Server 2003", "5.2", "3790.srv03_sp2_rtm.070216-1710");
  SetDoubleServerVersion("WI-V2.0.4.13130 Firebird 2.0");
  ASSERT_NO_FATAL_FAILURE(StartEnterAndClickNext(L"masterkey"));

  ExpectPlainMessageClosedBy(Gate(), kServerVersionMessage, VK_RETURN);
  ExpectEndsWithoutFurtherMessage(Gate());
  ExpectInstallerNotRun();
}

TEST_F(NextCheckWithClientDouble, FailingDetachAfterAcceptedLoginEndsSilently) {
  SetGateEnvironment(L"VORA_CLIENT_DOUBLE_DETACH_ERROR", L"335544330");
  ASSERT_NO_FATAL_FAILURE(StartEnterAndClickNext(L"masterkey"));

  EXPECT_EQ(Gate().WaitForExit(), DWORD{0});
  EXPECT_FALSE(Gate().SawMessageBox());
  ExpectInstallerNotRun();
  EXPECT_EQ(folder_.ClientDoubleRecord().substr(0, 21), "calls=attach;detach;\n");
}

// No client library the gate can load: none beside it, or a damaged one (which a system must not
// answer with a dialog of its own). The check ends at once, silently, as the client's absence ends it.
class UnusableClientLibrary : public NextCheckScenario,
                              public ::testing::WithParamInterface<ClientLibraryBeside> {};

TEST_P(UnusableClientLibrary, EndsAtOnceWithoutMessage) {
  windows_.Set("Windows 7 Professional", "6.1", "7601.win7sp1_rtm.101119-1850");
  GateProcess gate = StartGate(GetParam());
  const GateWindow window = WaitForWindow(gate);
  ASSERT_NE(window.window, nullptr);
  Retype(window.password, L"masterkey");

  ClickButton(window.next);
  EXPECT_EQ(gate.WaitForExit(5000), DWORD{0});
  EXPECT_FALSE(gate.SawMessageBox());
  ExpectInstallerNotRun();
}

INSTANTIATE_TEST_SUITE_P(ClientLibrary, UnusableClientLibrary,
                         ::testing::Values(ClientLibraryBeside::kNone, ClientLibraryBeside::kDamagedDouble),
                         [](const auto& test) {
                           return std::string(test.param == ClientLibraryBeside::kNone ? "Missing"
                                                                                       : "Damaged");
                         });

// --- Robustness: 200 refused checks against the real server ------------------------------------

// A login made by the driver itself through the bridge: it resets the server's count of failed
// logins for the user, which a right login on the gate cannot do without ending the gate.
class DirectLogin {
 public:
  DirectLogin() : library_(LoadLibraryW(WinePath(VORA_BRIDGE_DLL).c_str())) {
    if (library_ == nullptr) throw std::runtime_error("cannot load the bridge");
    attach_ = reinterpret_cast<fb::isc_service_attach_t*>(
        reinterpret_cast<void*>(GetProcAddress(library_, "isc_service_attach")));
    detach_ = reinterpret_cast<fb::isc_service_detach_t*>(
        reinterpret_cast<void*>(GetProcAddress(library_, "isc_service_detach")));
    if (attach_ == nullptr || detach_ == nullptr)
      throw std::runtime_error("the bridge lacks the service calls");
  }
  ~DirectLogin() { FreeLibrary(library_); }
  DirectLogin(const DirectLogin&) = delete;
  DirectLogin& operator=(const DirectLogin&) = delete;

  bool Login(const std::string& user, const std::string& password) const {
    std::string spb{static_cast<char>(fb::isc_spb_version), static_cast<char>(fb::isc_spb_current_version),
                    static_cast<char>(fb::isc_spb_user_name), static_cast<char>(user.size())};
    spb += user;
    spb += static_cast<char>(fb::isc_spb_password);
    spb += static_cast<char>(password.size());
    spb += password;
    fb::StatusVector status{};
    fb::Handle handle = 0;
    if (attach_(status, 11, "service_mgr", &handle, static_cast<unsigned short>(spb.size()), spb.data()) !=
        0) {
      return false;
    }
    return detach_(status, &handle) == 0;
  }

 private:
  HMODULE library_;
  fb::isc_service_attach_t* attach_ = nullptr;
  fb::isc_service_detach_t* detach_ = nullptr;
};

struct ResourceFigures {
  std::size_t private_bytes = 0;
  std::size_t working_set = 0;
  unsigned kernel_handles = 0;
  unsigned windows = 0;
};

// Kernel handles of a process, from the system's handle table (GetProcessHandleCount answers 0
// under Wine).
unsigned KernelHandlesOf(DWORD process_id) {
  struct Entry {
    ULONG owner;
    BYTE type;
    BYTE flags;
    USHORT value;
    PVOID object;
    ULONG access;
  };
  using QueryFn = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<QueryFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  std::vector<char> buffer(1 << 20);
  ULONG length = 0;
  constexpr ULONG kSystemHandleInformation = 16;
  while (query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &length) ==
         static_cast<LONG>(0xC0000004L)) {  // the buffer is too small
    buffer.resize(buffer.size() * 2);
  }
  ULONG count = 0;
  std::memcpy(&count, buffer.data(), sizeof count);
  const auto* entries = reinterpret_cast<const Entry*>(buffer.data() + sizeof(void*));
  unsigned own = 0;
  for (ULONG i = 0; i < count; ++i) own += entries[i].owner == process_id ? 1 : 0;
  return own;
}

BOOL CALLBACK CountWindow(HWND, LPARAM data) {
  ++*reinterpret_cast<unsigned*>(data);
  return TRUE;
}

struct WindowCount {
  DWORD process_id;
  unsigned count = 0;
};

BOOL CALLBACK CountTopLevelOf(HWND window, LPARAM data) {
  auto& counted = *reinterpret_cast<WindowCount*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != counted.process_id) return TRUE;
  ++counted.count;
  EnumChildWindows(window, &CountWindow, reinterpret_cast<LPARAM>(&counted.count));
  return TRUE;
}

ResourceFigures FiguresOf(const GateProcess& gate) {
  ResourceFigures figures;
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(gate.Process(), &memory, sizeof memory);
  figures.private_bytes = memory.PagefileUsage;
  figures.working_set = memory.WorkingSetSize;
  figures.kernel_handles = KernelHandlesOf(gate.ProcessId());
  WindowCount windows{gate.ProcessId()};
  EnumWindows(&CountTopLevelOf, reinterpret_cast<LPARAM>(&windows));
  figures.windows = windows.count;
  return figures;
}

std::ostream& operator<<(std::ostream& out, const ResourceFigures& figures) {
  return out << "private " << figures.private_bytes / 1024 << " KiB, working set "
             << figures.working_set / 1024 << " KiB, kernel handles " << figures.kernel_handles
             << ", windows " << figures.windows;
}

TEST_F(NextCheck, TwoHundredRefusedChecksKeepHandlesAndMemoryFlat) {
  const DirectLogin direct;
  ASSERT_TRUE(direct.Login(kRobustUser, kRobustPassword)) << "the robustness user cannot log in";
  GateProcess gate = StartGate(ClientLibraryBeside::kBridgeToRealServer);
  const GateWindow window = WaitForWindow(gate);
  ASSERT_NE(window.window, nullptr);
  Retype(window.user, Wide(kRobustUser));
  Retype(window.password, L"wrong-password");

  constexpr int kChecks = 200;
  constexpr int kWarmUp = 20;  // the client library is loaded and its caches filled first
  ResourceFigures after_warm_up;
  const ULONGLONG started = GetTickCount64();
  for (int check = 1; check <= kChecks; ++check) {
    ClickButton(window.next);
    const auto box = gate.WaitForMessageBox(30000);
    ASSERT_TRUE(box.has_value()) << "no message after check " << check;
    WaitUntil([&] { return !TextOf(GetDlgItem(box->window, 0xFFFF)).empty(); }, 2000);
    ASSERT_EQ(ReadMessageBox(box->window).text, kInvalidUserMessage) << "check " << check;
    ASSERT_TRUE(WaitUntil([&] { return IsChild(box->window, gate.Focus()) != FALSE; }, 5000));
    PressKey(gate.Focus(), VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box->window); }, 5000));
    // Three failures in a row at most: the server delays the fourth.
    if (check % 3 == 0) {
      ASSERT_TRUE(direct.Login(kRobustUser, kRobustPassword));
    }
    if (check == kWarmUp) after_warm_up = FiguresOf(gate);
  }
  const ResourceFigures at_end = FiguresOf(gate);
  const double seconds = static_cast<double>(GetTickCount64() - started) / 1000.0;
  std::cout << "after " << kWarmUp << " checks: " << after_warm_up << "\nafter " << kChecks
            << " checks: " << at_end << "\n"
            << kChecks << " refused checks in " << seconds << " s\n";
  RecordProperty("private_kib_growth",
                 static_cast<int>((static_cast<long long>(at_end.private_bytes) -
                                   static_cast<long long>(after_warm_up.private_bytes)) /
                                  1024));

  EXPECT_EQ(at_end.windows, after_warm_up.windows);
  EXPECT_LE(at_end.kernel_handles, after_warm_up.kernel_handles + 2);
  // 180 leaked attachments or message boxes would cost far more than this.
  EXPECT_LE(at_end.private_bytes, after_warm_up.private_bytes + 2 * 1024 * 1024);
  EXPECT_TRUE(gate.Running());
  ExpectInstallerNotRun();
  ClickButton(window.cancel);
  EXPECT_EQ(gate.WaitForExit(), DWORD{0});
}

}  // namespace
}  // namespace vora::e2e
