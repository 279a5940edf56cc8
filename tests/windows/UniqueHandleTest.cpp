// The handle owners know each kind's "no handle": an open file's owner holds no handle when the open
// failed (INVALID_HANDLE_VALUE), not only when it is null.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/UniqueHandle.h"

namespace vora {
namespace {

TEST(UniqueHandle, FileOwnerHoldsAHandleOnlyWhenTheOpenSucceeded) {
  wchar_t program[MAX_PATH] = {};
  ASSERT_NE(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
  const FileHandle opened(
      CreateFileW(program, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  const FileHandle failed(CreateFileW(L"C:\\no-such-folder\\no-such-file", GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_TRUE(opened);
  EXPECT_FALSE(failed);
  EXPECT_FALSE(FileHandle());
}

}  // namespace
}  // namespace vora
