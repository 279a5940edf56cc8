// The Next check under the regional settings this run was given (see CMakeLists.txt: once with a
// decimal comma, once with a full stop): a Windows 7 SP1 at version 6.1 is accepted under both.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/NextCheckScenario.h"

namespace vora::e2e {
namespace {

using NextCheckLocale = NextCheckOnWindows7WithDouble;

TEST_F(NextCheckLocale, Version61IsAcceptedWithClientDouble) {
  const char* expected = std::getenv("VORA_EXPECTED_DECIMAL_SEPARATOR");
  ASSERT_NE(expected, nullptr);
  wchar_t separator[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  ASSERT_EQ(separator, std::wstring(1, static_cast<wchar_t>(expected[0])))
      << "the locale of this run is not in force";

  ASSERT_NO_FATAL_FAILURE(StartEnterAndClickNext(L"masterkey"));

  EXPECT_EQ(Gate().WaitForExit(), DWORD{0});
  EXPECT_FALSE(Gate().SawMessageBox());
  ExpectInstallerRan();
  // The installer, started by the gate, saw the same regional settings.
  EXPECT_NE(folder_.InstallerRecord().find(std::string("decimal_separator=") + expected + "\n"),
            std::string::npos)
      << folder_.InstallerRecord();
}

}  // namespace
}  // namespace vora::e2e
