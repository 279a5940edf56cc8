// The probes when no server answers: run with FIREBIRD naming a client folder whose configuration
// points the local connection at a port where nothing listens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "checks/FirebirdProbes.h"
#include "platform/firebird/DatabaseError.h"
#include "tests/support/FirebirdTestUsers.h"
#include "tests/support/SysdbaPassword.h"

namespace vora {
namespace {

// The fixture guards the precondition of both tests. A fatal assertion in SetUp makes gtest skip
// the test body, so neither probe runs against a server that might answer.
class FirebirdUnreachable : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("FIREBIRD");
    // This must come before the path is built, since making a std::string from a null pointer is
    // undefined.
    ASSERT_NE(folder, nullptr);
    std::ifstream conf(std::string(folder) + "/firebird.conf");
    std::stringstream text;
    text << conf.rdbuf();
    // A file that cannot be opened leaves the text empty, so it fails here too.
    ASSERT_NE(text.str().find("RemoteServicePort = 3059"), std::string::npos) << "not the unreachable folder";
  }
};

TEST_F(FirebirdUnreachable, LoginTestAnswersFalseAsForAWrongPassword) {
  EXPECT_FALSE(ValidaUsuarioFirebird(kLoopbackHostName, "SYSDBA", test::SysdbaPassword()));
}

TEST_F(FirebirdUnreachable, VersionFetchRaisesTheLibrarysNetworkErrorAndTheRuleAnswersFalse) {
  // Starts non-empty so that the empty text expected below can only come from the call, even
  // though it raised.
  std::string version = "stale";
  try {
    VersaoServidorFirebird(kLoopbackHostName, "SYSDBA", test::SysdbaPassword(), version);
    ADD_FAILURE() << "the version fetch did not raise";
  } catch (const FirebirdError& error) {
    EXPECT_NE(std::string(error.what()).find("Unable to complete network request"), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(version, "");
  EXPECT_FALSE(ValidaVersaoFirebird("SYSDBA", test::SysdbaPassword()));
}

}  // namespace
}  // namespace vora
