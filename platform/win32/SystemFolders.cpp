#include "platform/win32/SystemFolders.h"

#include <windows.h>

namespace vora {
namespace {

// A folder from one of the system's folder calls, which answer with its length, or with the size
// they would need when the buffer is too short, or 0.
template <typename Call>
std::wstring FolderFrom(Call call) {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = call(folder, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(folder, length);
}

}  // namespace

std::wstring SystemFolder() {
  return FolderFrom(GetSystemDirectoryW);
}

std::wstring WindowsFolder() {
  return FolderFrom(GetWindowsDirectoryW);
}

}  // namespace vora
