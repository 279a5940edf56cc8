// The loaded client library is never unloaded: not when the object that loaded it goes away, and so
// not at exit either (the process's library lives in such an object). Over the real client library
// (natively libfbclient.so.2, on Windows the bridge gds32.dll beside the program), which nothing else
// in this program loads; the system tells whether it is still mapped.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "platform/firebird/ClientLibrary.h"

namespace vora {
namespace {

#ifdef _WIN32
constexpr char kClientFile[] = "gds32.dll";
bool IsLoaded() {
  return GetModuleHandleA(kClientFile) != nullptr;
}
#else
constexpr char kClientFile[] = "libfbclient.so.2";
bool IsLoaded() {
  void* handle = dlopen(kClientFile, RTLD_NOW | RTLD_NOLOAD);  // counts a reference when loaded
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}
#endif

TEST(ClientLibraryLifetime, StaysLoadedAfterTheObjectThatLoadedItIsGone) {
  ASSERT_FALSE(IsLoaded());
  {
    const std::unique_ptr<ClientLibrary> library = ClientLibrary::Load(kClientFile);
    ASSERT_NE(library->Symbol("isc_attach_database"), nullptr);
    ASSERT_TRUE(IsLoaded());
  }
  EXPECT_TRUE(IsLoaded());
}

}  // namespace
}  // namespace vora
