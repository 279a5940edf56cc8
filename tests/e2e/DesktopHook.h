#pragma once
// A hook of tests/support/WindowHooks.cpp set for the whole desktop for the length of a scenario: the
// system loads its library into every program that starts meanwhile, the gate included.
#include <windows.h>

#include "platform/win32/UniqueHandle.h"

namespace vora::e2e {

class DesktopHook {
 public:
  // `kind`: WH_CBT, WH_CALLWNDPROC...; `procedure`: the name the library exports it by.
  DesktopHook(int kind, const char* procedure);
  DesktopHook(const DesktopHook&) = delete;
  DesktopHook& operator=(const DesktopHook&) = delete;

  explicit operator bool() const { return static_cast<bool>(hook_); }

 private:
  ModuleHandle library_;
  UniqueHandle<HHOOK, &UnhookWindowsHookEx> hook_;  // declared last: unhooked before the library goes
};

}  // namespace vora::e2e
