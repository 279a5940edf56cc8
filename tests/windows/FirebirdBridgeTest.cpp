// The Windows build of the probes under Wine, against the real local server: the gds32.dll beside
// this program is the bridge to the Linux client library.
#include <gtest/gtest.h>

#include <string>

#include "checks/FirebirdProbes.h"
#include "platform/firebird/DatabaseError.h"
#include "tests/support/FirebirdTestUsers.h"
#include "tests/support/SysdbaPassword.h"

namespace vora {
namespace {

using test::kWindowsPassword;
using test::kWindowsUser;
using test::SysdbaPassword;

TEST(FirebirdServerThroughBridge, AdministratorWithRightPasswordIsAccepted) {
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, "SYSDBA", SysdbaPassword()));
}

TEST(FirebirdServerThroughBridge, WrongPasswordIsRefusedWhileTheRightOneIsAccepted) {
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, kWindowsUser, kWindowsPassword));
  EXPECT_FALSE(ValidaUsuarioFirebird(kLoopbackHostName, kWindowsUser, "Win-Probe=9  x"));
  std::string version;
  EXPECT_THROW(VersaoServidorFirebird(kLoopbackHostName, kWindowsUser, "wrong", version), FirebirdError);
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, kWindowsUser, kWindowsPassword));
}

TEST(FirebirdServerThroughBridge, VersionTextIsTheServersOwnAndTheRuleRefusesIt) {
  std::string version;
  VersaoServidorFirebird(kLoopbackHostName, kWindowsUser, kWindowsPassword, version);
  EXPECT_EQ(version.rfind("LI-V3.0.", 0), 0u) << version;
  EXPECT_FALSE(ValidaVersaoFirebird(std::string(" ") + kWindowsUser, std::string(kWindowsPassword) + "\r\n"));
}

}  // namespace
}  // namespace vora
