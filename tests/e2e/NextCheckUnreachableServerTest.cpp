// The Next check with the server out of reach: this run's FIREBIRD (see CMakeLists.txt) names a client
// configuration whose loopback provider points at a port where nothing listens. A Wine process takes
// it from its Unix environment at start, so the gate inherits it from this run, not from the driver's
// Windows environment.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/NextCheckScenario.h"
#include "tests/support/SysdbaPassword.h"

namespace vora::e2e {
namespace {

using NextCheckUnreachableServer = NextCheckScenario;

TEST_F(NextCheckUnreachableServer, RightPasswordGivesInvalidUser) {
  const char* firebird = std::getenv("FIREBIRD");
  ASSERT_NE(firebird, nullptr);
  ASSERT_NE(std::string(firebird).find("firebird-unreachable"), std::string::npos)
      << "this run is not given the unreachable configuration";
  std::wstring password;
  for (const char c : test::SysdbaPassword())
    password.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));

  GateProcess gate = StartGate(ClientLibraryBeside::kBridgeToRealServer);
  const GateWindow window = WaitForWindow(gate);
  ASSERT_NE(window.window, nullptr);
  Retype(window.password, password);

  ClickButton(window.next);
  ExpectPlainMessageClosedBy(gate, kInvalidUserMessage, VK_RETURN);
  ExpectWindowStays(gate, window);
  EXPECT_EQ(TextOf(window.password), password);
  ExpectInstallerNotRun();
  ClickButton(window.cancel);
  EXPECT_EQ(gate.WaitForExit(), DWORD{0});
}

}  // namespace
}  // namespace vora::e2e
