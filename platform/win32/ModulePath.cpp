#include "platform/win32/ModulePath.h"

namespace vora {

std::wstring ModulePath(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // truncated: try again with more room
  }
}

std::wstring ProgramFolder() {
  std::wstring path = ModulePath();
  path.resize(path.find_last_of(L'\\') + 1);  // npos + 1 == 0: no folder at all
  return path;
}

}  // namespace vora
