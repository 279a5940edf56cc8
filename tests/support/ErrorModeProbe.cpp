// A library that notes the process's error mode at the moment it is loaded, for a test that asks
// how a load was made: whether a library that could not be loaded would have been answered by a
// system dialog or quietly.
#include <windows.h>

namespace {
UINT g_error_mode_at_load = 0;
}  // namespace

extern "C" __declspec(dllexport) UINT ErrorModeAtLoad() {
  return g_error_mode_at_load;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_error_mode_at_load = GetErrorMode();
  return TRUE;
}
