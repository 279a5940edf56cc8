// The probes against the real local Firebird server, through the system's libfbclient.so.2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "checks/FirebirdProbes.h"
#include "platform/firebird/DatabaseError.h"
#include "tests/support/FirebirdTestUsers.h"
#include "tests/support/SysdbaPassword.h"

namespace vora {
namespace {

using test::kPlainPassword;
using test::kPlainUser;
using test::kSpacedPassword;
using test::kSpacedUser;
using test::SysdbaPassword;

// A failed ASSERT in SetUp keeps the test's body from running, so without the variable no login is
// tried at all.
class FirebirdServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a client folder that forbids the embedded engine, every password would be accepted.
    ASSERT_NE(std::getenv("FIREBIRD"), nullptr) << "FIREBIRD must name the test client folder";
  }
};

TEST_F(FirebirdServer, AdministratorWithRightPasswordIsAccepted) {
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, "SYSDBA", SysdbaPassword()));
}

// The right password is tried again after the wrong one to show that a single refusal does not
// keep the user out afterwards.
TEST_F(FirebirdServer, WrongPasswordIsRefusedWhileTheRightOneIsAccepted) {
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, kPlainUser, kPlainPassword));
  EXPECT_FALSE(ValidaUsuarioFirebird(kLoopbackHostName, kPlainUser, std::string(kPlainPassword) + "x"));
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, kPlainUser, kPlainPassword));
}

TEST_F(FirebirdServer, UnknownUserIsRefused) {
  // The process id makes it unlikely that the name belongs to an existing account.
  EXPECT_FALSE(ValidaUsuarioFirebird(kLoopbackHostName, "VORA_NOBODY_" + std::to_string(::getpid()), "x"));
}

TEST_F(FirebirdServer, ServerArgumentDoesNotChangeWhereTheAttachGoes) {
  // Names under .invalid never resolve, so this login can succeed only if the attach does not use
  // the name it is given.
  EXPECT_TRUE(ValidaUsuarioFirebird("no-such-host.invalid", "SYSDBA", SysdbaPassword()));
  EXPECT_TRUE(ValidaUsuarioFirebird("", "SYSDBA", SysdbaPassword()));
}

TEST_F(FirebirdServer, PasswordWithEqualsSignsAndInnerSpacesReachesTheServerByteForByte) {
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, kSpacedUser, kSpacedPassword));
  // One space fewer inside is another password.
  EXPECT_FALSE(ValidaUsuarioFirebird(kLoopbackHostName, kSpacedUser, "pa=ss wo rd=x"));
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, kSpacedUser, kSpacedPassword));
  std::string version;
  VersaoServidorFirebird(kLoopbackHostName, kSpacedUser, kSpacedPassword, version);
  // Calling rfind with position 0 asks whether the text begins with the prefix.
  EXPECT_EQ(version.rfind("LI-V3.0.", 0), 0u) << version;
}

TEST_F(FirebirdServer, VersionTextIsTheServersOwnAndTheRuleRefusesIt) {
  // The old text shows that the fetch replaces what the variable held and does not add to it.
  std::string version = "stale";
  VersaoServidorFirebird(kLoopbackHostName, "SYSDBA", SysdbaPassword(), version);
  EXPECT_EQ(version.rfind("LI-V3.0.", 0), 0u) << version;
  EXPECT_NE(version.find(" Firebird 3.0"), std::string::npos) << version;
  // The login itself is good, so the refusal here comes from the version, a 3.0 server.
  EXPECT_FALSE(ValidaVersaoFirebird("SYSDBA", SysdbaPassword()));
}

TEST_F(FirebirdServer, VersionFetchSendsTheValuesUntrimmed) {
  // Trimming is the caller's job: blanks around the password make it another password.
  std::string version;
  EXPECT_THROW(
      VersaoServidorFirebird(kLoopbackHostName, kPlainUser, std::string(kPlainPassword) + "\t", version),
      FirebirdError);
  // The same password without the tab is accepted, so the tab alone caused the error above.
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, kPlainUser, kPlainPassword));
}

TEST_F(FirebirdServer, WrongPasswordMakesTheVersionFetchRaiseWithTheLibrarysMessage) {
  std::string version = "stale";
  try {
    VersaoServidorFirebird(kLoopbackHostName, kPlainUser, "not-the-password", version);
    // The test goes on after this failure, so the checks below still run.
    ADD_FAILURE() << "the version fetch did not raise";
  } catch (const FirebirdError& error) {
    EXPECT_NE(std::string(error.what()).find("Your user name and password are not defined"),
              std::string::npos)
        << error.what();
  }
  // The old text must not outlive a failed fetch, or a caller could take it for the server's
  // answer.
  EXPECT_EQ(version, "");
  // The same wrong password that makes the fetch raise gives plain false here, so callers of this
  // check need not catch the error.
  EXPECT_FALSE(ValidaVersaoFirebird(kPlainUser, "not-the-password"));
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, kPlainUser, kPlainPassword));
}

TEST_F(FirebirdServer, ValueLongerThan255BytesIsRefusedByTheLoginAndRaisesFromTheFetch) {
  // 256 is one byte over the limit.
  const std::string long_password(256, 'p');
  EXPECT_FALSE(ValidaUsuarioFirebird(kLoopbackHostName, "SYSDBA", long_password));
  std::string version;
  // Here the user name is the long value and the password is right, so the limit holds for both.
  // The error is a SettingsError, not the FirebirdError that a refused login raises.
  EXPECT_THROW(VersaoServidorFirebird(kLoopbackHostName, std::string(256, 'U'), SysdbaPassword(), version),
               SettingsError);
  EXPECT_FALSE(ValidaVersaoFirebird("SYSDBA", long_password));
}

}  // namespace
}  // namespace vora
