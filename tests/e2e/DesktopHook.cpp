/*
 * Installs one exported procedure of the hook library for every thread of the desktop; a name that
 * is not found leaves the object false.
 */
#include "tests/e2e/DesktopHook.h"

#include "tests/e2e/ScenarioFolder.h"

namespace vora::e2e {

DesktopHook::DesktopHook(int kind, const char* procedure)
    : library_(LoadLibraryW(WinePath(VORA_WINDOW_HOOKS_DLL).c_str())) {
  const auto hook_procedure =
      reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library_.get(), procedure)));
  if (hook_procedure != nullptr) hook_.reset(SetWindowsHookExW(kind, hook_procedure, library_.get(), 0));
}

}  // namespace vora::e2e
