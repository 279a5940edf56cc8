// A library planted beside a program under a system library's name (the build names it uxtheme.dll,
// which the window system loads by name when a program opens its first window). It records every
// process that loads it, appending that program's path and a line end (UTF-8) to "<its own path>.loaded",
// then declines to stay loaded, so the process carries on with the real one or without it.
#include <windows.h>

#include <string>

#include "platform/win32/UniqueHandle.h"
#include "tests/support/Utf8.h"

namespace {

std::wstring ModuleFile(HMODULE module) {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

void RecordLoadingProgram(HMODULE self) {
  const vora::FileHandle marker(CreateFileW((ModuleFile(self) + L".loaded").c_str(), FILE_APPEND_DATA,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!marker) return;
  const std::string line = vora::test::Utf8(ModuleFile(nullptr)) + "\n";
  DWORD written = 0;
  WriteFile(marker.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  RecordLoadingProgram(self);
  return FALSE;
}
