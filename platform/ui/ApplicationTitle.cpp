/*
 * Narrows a view of the path down to the title and copies it only to change its case.
 */
#include "platform/ui/ApplicationTitle.h"

#include <windows.h>

namespace vora {

std::wstring ApplicationTitleFromPath(std::wstring_view module_path) {
  const auto folder_end = module_path.find_last_of(L"\\/:");
  std::wstring_view name =
      folder_end == std::wstring_view::npos ? module_path : module_path.substr(folder_end + 1);
  name = name.substr(0, name.find(L'.'));
  std::wstring title(name);
  // The size test keeps size() - 1 from wrapping round on an empty title, as ".exe" gives.
  if (title.size() > 1) CharLowerBuffW(title.data() + 1, static_cast<DWORD>(title.size() - 1));
  return title;
}

}  // namespace vora
