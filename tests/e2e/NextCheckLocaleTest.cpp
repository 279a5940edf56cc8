// The Next check under the regional settings this run was given (see CMakeLists.txt: once with a
// decimal comma, once with a full stop): a Windows 7 SP1 at version 6.1 is accepted under both.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/NextCheckScenario.h"

namespace vora::e2e {
namespace {

using NextCheckLocale = NextCheckScenario;

TEST_F(NextCheckLocale, Version61IsAcceptedWithClientDouble) {
  const char* expected = std::getenv("VORA_EXPECTED_DECIMAL_SEPARATOR");
  ASSERT_NE(expected, nullptr);
  wchar_t separator[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  ASSERT_EQ(separator, std::wstring(1, static_cast<wchar_t>(expected[0])))
      << "the locale of this run is not in force";

  windows_.Set("Windows 7 Professional", "6.1", "7601.win7sp1_rtm.101119-1850");
  SetDoubleServerVersion(kServerVersion203);
  GateProcess gate = StartGate(ClientLibraryBeside::kDouble);
  const GateWindow window = WaitForWindow(gate);
  ASSERT_NE(window.window, nullptr);
  Retype(window.password, L"masterkey");

  ClickButton(window.next);
  EXPECT_EQ(gate.WaitForExit(), DWORD{0});
  EXPECT_FALSE(gate.SawMessageBox());
  ExpectInstallerRan();
  // The installer, started by the gate, saw the same regional settings.
  EXPECT_NE(folder_.InstallerRecord().find(std::string("decimal_separator=") + expected + "\n"),
            std::string::npos)
      << folder_.InstallerRecord();
}

}  // namespace
}  // namespace vora::e2e
