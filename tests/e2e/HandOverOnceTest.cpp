// One hand-over only: "Avançar  >" pressed twice as fast as a driver can (both presses queued before
// the gate has taken the first) runs one check and starts the installer once. The real gate under
// Wine; the client-library double answers as a server of the required version, since no real server
// here is one, and its record shows how many checks ran.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

#include "tests/e2e/NextCheckScenario.h"

namespace vora::e2e {
namespace {

struct DoublePressCase {
  const char* name;
  void (*press)(HWND next);
};

void PrintTo(const DoublePressCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

class PressedTwice : public NextCheckScenario, public ::testing::WithParamInterface<DoublePressCase> {};

TEST_P(PressedTwice, OneCheckAndOneInstallerStartWithClientDouble) {
  windows_.Set("Windows 7 Professional", "6.1", "7601.win7sp1_rtm.101119-1850");
  SetDoubleServerVersion(kServerVersion203);
  GateProcess gate = StartGate(ClientLibraryBeside::kDouble);
  const GateWindow window = WaitForWindow(gate);
  ASSERT_NE(window.window, nullptr);
  Retype(window.password, L"masterkey");
  ASSERT_EQ(gate.Focus(), window.next);  // where Enter goes

  GetParam().press(window.next);
  GetParam().press(window.next);
  EXPECT_EQ(gate.WaitForExit(), DWORD{0});
  EXPECT_FALSE(gate.SawMessageBox());
  ExpectInstallerRan();
  Sleep(1500);  // a second installer would have written its lines by now
  EXPECT_EQ(folder_.InstallerStarts(), 1) << folder_.InstallerRecord();
  const std::string calls = folder_.ClientDoubleRecord();
  EXPECT_EQ(calls.substr(0, calls.find('\n')), "calls=attach;detach;attach;query;detach;")
      << "not exactly one check";
}

INSTANTIATE_TEST_SUITE_P(Presses, PressedTwice,
                         ::testing::Values(DoublePressCase{"Click", [](HWND next) { ClickButton(next); }},
                                           DoublePressCase{"Enter",
                                                           [](HWND next) { PressKey(next, VK_RETURN); }}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vora::e2e
