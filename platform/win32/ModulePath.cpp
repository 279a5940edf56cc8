/*
 * Asks the system for a module's file path, and cuts the executable's path down to its folder,
 * refusing one that is not full.
 */
#include "platform/win32/ModulePath.h"

namespace vora {

std::wstring ModulePath(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means truncation: with 260 characters, a path of 259 fits,
    // and one of 260 is retried with 520.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // truncated: try again with more room
  }
}

std::wstring ExecutablePath() {
  return ModulePath(nullptr);
}

std::optional<std::wstring> ProgramFolder(ExecutablePathSource source) {
  std::wstring path = source();
  const std::size_t last_separator = path.find_last_of(L"\\/");
  if (!IsFullPath(path) || last_separator == std::wstring::npos) return std::nullopt;
  // Keeps the separator: "C:\Apps\a.exe" has its last one at index 7, so 8 characters remain,
  // "C:\Apps\".
  path.resize(last_separator + 1);
  return path;
}

bool IsFullPath(const std::wstring& path) {
  const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  // "C:a.dll" and "\a.dll" both fail, as they depend on the current folder or drive.
  const bool drive_root = path.size() >= 3 &&
                          ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
                          path[1] == L':' && separator(path[2]);
  const bool network = path.size() >= 3 && separator(path[0]) && separator(path[1]) && !separator(path[2]);
  return drive_root || network;
}

}  // namespace vora
