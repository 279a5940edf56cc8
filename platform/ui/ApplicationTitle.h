#pragma once
// The application title the platform derives from the executable's file name.
#include <string>
#include <string_view>

namespace vora {

// Folder part removed, everything from the first "." onward removed, the first character kept as it
// is and every following character in lower case: "C:\x\PreInstala.exe" gives "Preinstala".
std::wstring ApplicationTitleFromPath(std::wstring_view module_path);

}  // namespace vora
