// The probes on a Windows machine without the client library: nothing named gds32.dll is beside this
// program or on the search path. A copy of the client-library double waits here as gds32.dll.spare.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "checks/FirebirdProbes.h"
#include "platform/firebird/ClientLibrary.h"
#include "tests/support/ClientDouble.h"

namespace vora {
namespace {

namespace fs = std::filesystem;

constexpr char kMissingText[] =
    "InterBase library gds32.dll not found in the path. Please install InterBase to use this functionality";

fs::path ProgramFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

class ClientLibraryMissingWithClientDouble : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove(ProgramFolder() / "gds32.dll");
    ASSERT_TRUE(fs::exists(ProgramFolder() / "gds32.dll.spare"));
  }
  // A gds32.dll copied in by a test stays until the next SetUp: a loaded library cannot be removed.
  void TearDown() override { SetCurrentDirectoryW(ProgramFolder().c_str()); }
};

TEST_F(ClientLibraryMissingWithClientDouble, LoginTestRaisesTheMissingLibraryErrorAndTheRuleAnswersFalse) {
  try {
    ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", "masterkey");
    ADD_FAILURE() << "the login test did not raise";
  } catch (const ClientLibraryMissing& error) {
    EXPECT_STREQ(error.what(), kMissingText);
  }
  std::string version = "stale";
  EXPECT_THROW(VersaoServidorFirebird(kLoopbackHostName, "sysdba", "masterkey", version),
               ClientLibraryMissing);
  EXPECT_FALSE(ValidaVersaoFirebird("sysdba", "masterkey"));
}

TEST_F(ClientLibraryMissingWithClientDouble, NextCreationLoadsTheLibraryOnceItIsThere) {
  EXPECT_THROW(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", "masterkey"), ClientLibraryMissing);
  fs::copy_file(ProgramFolder() / "gds32.dll.spare", ProgramFolder() / "gds32.dll");
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", "masterkey"));
  const test::ClientDouble double_;
  EXPECT_EQ(double_.Calls(), "attach;detach;");
}

TEST_F(ClientLibraryMissingWithClientDouble, LibraryInTheCurrentFolderIsNotLoaded) {
  const fs::path planted =
      fs::temp_directory_path() / ("vora-planted-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(planted);
  fs::copy_file(ProgramFolder() / "gds32.dll.spare", planted / "gds32.dll",
                fs::copy_options::overwrite_existing);
  ASSERT_TRUE(SetCurrentDirectoryW(planted.c_str()));
  EXPECT_THROW(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", "masterkey"), ClientLibraryMissing);
  SetCurrentDirectoryW(ProgramFolder().c_str());
  fs::remove_all(planted);
}

}  // namespace
}  // namespace vora
