// The gate's main block when memory runs out in its first step, before the application exists. No
// machine here runs out of memory there (Wine has the call that makes that step allocate nothing), so
// a double of the step throws as a failed allocation does: the program ends with 0, as on every other
// path, having made no window and started nothing, instead of reaching the runtime's abort (exit
// code 3).
#include <gtest/gtest.h>

#include <windows.h>

#include <new>
#include <stdexcept>

#include "app/GateMain.h"
#include "app/TForm1.h"
#include "data/UOrv0002.h"

namespace vora {
namespace {

int WindowsOfThisThread() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND, LPARAM counted) -> BOOL {
        ++*reinterpret_cast<int*>(counted);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST(GateMain, MemoryRunningOutInTheLibrarySearchStepDoubleEndsWithZeroAndNothingMade) {
  const int windows_before = WindowsOfThisThread();
  EXPECT_EQ(RunGate(GetModuleHandleW(nullptr), [] { throw std::bad_alloc(); }), 0);
  EXPECT_EQ(RunGate(GetModuleHandleW(nullptr), [] { throw std::runtime_error("any other error"); }), 0);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(dmlOrv0002, nullptr);
  EXPECT_EQ(WindowsOfThisThread(), windows_before);
}

}  // namespace
}  // namespace vora
