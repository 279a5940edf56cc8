#include "tests/e2e/NextCheckScenario.h"

#include "app/ControlIds.h"

namespace vora::e2e {
namespace {

namespace id = control_id;

// GetDlgItem looks at immediate children only, so a control inside a panel needs a second lookup
// through that panel. The result is null when neither the window nor the panels hold it.
HWND FindControl(HWND window, int control_id) {
  if (HWND direct = GetDlgItem(window, control_id)) return direct;
  for (const int panel : {id::kPanel1, id::kPanel2}) {
    if (HWND inside = GetDlgItem(GetDlgItem(window, panel), control_id)) return inside;
  }
  return nullptr;
}

std::wstring Widen(const std::string& text) {
  std::wstring wide;
  // Without the step through unsigned char, a signed char such as 0xE9 would widen to 0xFFE9
  // instead of 0x00E9.
  for (const char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return wide;
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::wstring name, const std::wstring& value) : name_(std::move(name)) {
  std::wstring previous(32768, L'\0');
  const DWORD length =
      GetEnvironmentVariableW(name_.c_str(), previous.data(), static_cast<DWORD>(previous.size()));
  had_value_ = length > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
  // The returned length leaves out the terminating null, so this cuts the buffer to exactly the
  // value.
  previous.resize(length);
  previous_ = previous;
  SetEnvironmentVariableW(name_.c_str(), value.c_str());
}

ScopedEnvironment::~ScopedEnvironment() {
  // A null value removes the variable; an empty string would leave it defined.
  SetEnvironmentVariableW(name_.c_str(), had_value_ ? previous_.c_str() : nullptr);
}

// Needs a running test, as current_test_info() is null outside one. Parameterised names contain
// slashes, which would split a folder name: "Presses/PressedTwice" becomes "Presses_PressedTwice".
std::wstring CurrentScenarioName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::wstring wide;
  for (const char c : name) wide.push_back(c == '/' ? L'_' : static_cast<wchar_t>(c));
  return wide;
}

NextCheckScenario::NextCheckScenario() {
  registry_.SetDefaultInstance("C:\\Program Files\\Firebird\\Firebird_2_0");
  // Placed for all scenarios, so an empty record means that the gate did not start it, not that
  // there was nothing to start.
  folder_.PlaceInstallerBesideGate();
}

void NextCheckScenario::SetGateEnvironment(const std::wstring& name, const std::wstring& value) {
  // Held by pointer because a ScopedEnvironment can be neither copied nor moved, which a growing
  // vector would require. Setting a name twice adds a second entry that remembers the first one's
  // value.
  environment_.push_back(std::make_unique<ScopedEnvironment>(name, value));
}

void NextCheckScenario::SetDoubleServerVersion(const char* version) {
  SetGateEnvironment(L"VORA_CLIENT_DOUBLE_SERVER_VERSION", Widen(version));
}

NextCheckScenario::~NextCheckScenario() {
  // Last set, first put back: a variable set twice ends as it was before the scenario.
  while (!environment_.empty()) environment_.pop_back();
}

GateProcess NextCheckScenario::StartGate(ClientLibraryBeside library) {
  // PlaceGateWith is an argument here, so it has set the double's record variable before the
  // GateProcess constructor begins.
  return GateProcess(PlaceGateWith(library), folder_.CurrentFolder(), folder_.RecordPath());
}

std::wstring NextCheckScenario::PlaceGateWith(ClientLibraryBeside library) {
  std::wstring gate = folder_.PlaceGate();
  switch (library) {
    case ClientLibraryBeside::kNone:
      break;
    case ClientLibraryBeside::kBridgeToRealServer:
      folder_.PlaceClientLibraryBesideGate(VORA_BRIDGE_DLL);
      break;
    case ClientLibraryBeside::kDouble:
      folder_.PlaceClientLibraryBesideGate(VORA_CLIENT_DOUBLE_DLL);
      SetGateEnvironment(L"VORA_CLIENT_DOUBLE_RECORD", folder_.ClientDoubleRecordPath());
      break;
    case ClientLibraryBeside::kDamagedDouble:
      folder_.PlaceBesideGate(VORA_CLIENT_DOUBLE_DLL, L"gds32.dll", 1024);
      break;
  }
  return gate;
}

GateWindow NextCheckScenario::WaitForWindow(GateProcess& gate) {
  GateWindow found;
  found.window = gate.WaitForMainWindow();
  // All handles stay null in this case, so callers assert on `window` before using the others.
  if (found.window == nullptr) return found;
  found.next = FindControl(found.window, id::kBtnAvancar);
  found.cancel = FindControl(found.window, id::kBtnCancelar);
  found.user = FindControl(found.window, id::kEdtUsuario);
  found.password = FindControl(found.window, id::kEdtSenha);
  gate.WaitForFocus(found.next);
  return found;
}

void NextCheckScenario::Retype(HWND edit, const std::wstring& text) {
  SelectAll(edit);
  // Typing nothing would leave the selected old text in place, so an empty text needs the Delete
  // key.
  if (text.empty()) {
    PressKey(edit, VK_DELETE);
  } else {
    TypeText(edit, text);
  }
  EXPECT_TRUE(WaitUntil([&] { return TextOf(edit) == text; }, ScaledWait(5000)))
      << "the box did not take the typed text";
}

// A failed ASSERT here leaves only this helper; the calling test goes on.
void NextCheckScenario::ExpectPlainMessageClosedBy(GateProcess& gate, const std::wstring& text, UINT key) {
  auto box = gate.WaitForMessageBox(30000);
  ASSERT_TRUE(box.has_value()) << "no message box";
  // The box may be seen before its text is filled in.
  WaitUntil([&] { return !TextOf(GetDlgItem(box->window, 0xFFFF)).empty(); }, ScaledWait(2000));
  // Read again, since the first reading may have been taken before the text arrived. If the wait
  // above ran out, the comparison below reports it.
  box = ReadMessageBox(box->window);
  EXPECT_EQ(box->text, text);
  EXPECT_EQ(box->caption, kTitle);
  EXPECT_EQ(box->buttons, std::vector<std::wstring>{L"OK"});
  EXPECT_EQ(box->icon, nullptr) << "the box shows an icon";
  // The box has the focus on its only button; the key goes to it as a user's key would.
  ASSERT_TRUE(WaitUntil([&] { return IsChild(box->window, gate.Focus()) != FALSE; }, ScaledWait(5000)));
  PressKey(gate.Focus(), key);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box->window); }, ScaledWait(5000)))
      << "the key did not close the message box";
}

void NextCheckScenario::ExpectWindowStays(GateProcess& gate, const GateWindow& window) {
  // Gives the gate time to end or to open a second box before the checks look.
  Sleep(300);
  EXPECT_TRUE(gate.Running());
  EXPECT_TRUE(IsWindowVisible(window.window));
  EXPECT_FALSE(gate.WaitForMessageBox(200).has_value()) << "another message box followed";
}

void NextCheckScenario::ExpectEndsWithoutFurtherMessage(GateProcess& gate) {
  // A second box would keep the gate running: the exit proves none followed.
  EXPECT_EQ(gate.WaitForExit(15000), DWORD{0});
}

void NextCheckScenario::ExpectInstallerNotRun() const {
  // An absence cannot be polled for, so the full wait is always spent.
  Sleep(ScaledWait(300));  // a started installer would have written its record by now
  EXPECT_EQ(folder_.InstallerRecord(), "") << "the installer was started";
}

void NextCheckScenario::ExpectInstallerRan() const {
  // Polls because the gate may already have exited while the installer is still on its way to
  // writing its record.
  EXPECT_TRUE(WaitUntil([&] { return !folder_.InstallerRecord().empty(); }, ScaledWait(10000)))
      << "the installer did not run";
}

NextCheckOnWindows7WithDouble::NextCheckOnWindows7WithDouble() {
  // Only defaults: a test may set either again, as long as it does so before
  // StartEnterAndClickNext starts the gate.
  windows_.Set("Windows 7 Professional", "6.1", "7601.win7sp1_rtm.101119-1850");
  SetDoubleServerVersion(kServerVersion203);
}

void NextCheckOnWindows7WithDouble::StartEnterAndClickNext(const std::wstring& password, const wchar_t* user,
                                                           Entry entry) {
  gate_.emplace(PlaceGateWith(ClientLibraryBeside::kDouble), folder_.CurrentFolder(), folder_.RecordPath());
  window_ = WaitForWindow(*gate_);
  ASSERT_NE(window_.window, nullptr) << "the window was not shown";
  const auto fill = [entry](HWND box, const std::wstring& text) {
    if (entry == Entry::kTyped) {
      Retype(box, text);
    } else {
      PasteText(box, text);
    }
  };
  // With no user given, the box keeps the name the gate put there, "sysdba".
  if (user != nullptr) fill(window_.user, user);
  fill(window_.password, password);
  // Comes last because the gate may end by itself after it, so the handles in window_ may be dead
  // by the time the test uses them.
  ClickButton(window_.next);
}

}  // namespace vora::e2e
