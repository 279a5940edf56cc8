// The query module in a Windows process: created and destroyed as at start-up and shutdown, it
// loads no client library and, without a connection, refuses any query with the platform message.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "data/UOrv0002.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {
namespace {

bool ClientLibraryLoaded() {
  return GetModuleHandleA("gds32.dll") != nullptr;
}

TEST(QueryModuleWindows, LivesFromStartToEndWithoutLoadingTheClientLibrary) {
  ASSERT_FALSE(ClientLibraryLoaded());
  auto module = std::make_unique<TdmlOrv0002>();
  dmlOrv0002 = module.get();
  EXPECT_EQ(dmlOrv0002->Sds->SQLConnection(), nullptr);
  EXPECT_FALSE(dmlOrv0002->AbrirConsulta(""));
  EXPECT_FALSE(dmlOrv0002->AbrirConsulta("  \t"));
  try {
    dmlOrv0002->AbrirConsulta("SELECT 1 FROM RDB$DATABASE");
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(), "SQLConnection property required for this operation");
  }
  EXPECT_FALSE(dmlOrv0002->Cds->Active());
  EXPECT_FALSE(dmlOrv0002->Sds->Active());
  module.reset();
  dmlOrv0002 = nullptr;
  EXPECT_FALSE(ClientLibraryLoaded());
}

}  // namespace
}  // namespace vora
