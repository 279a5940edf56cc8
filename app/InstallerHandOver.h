#pragma once
// The hand-over to the installer.
#include "platform/ui/Application.h"

namespace vora {

inline constexpr wchar_t kInstallerFileName[] = L"Instala.exe";

// Starts "Instala.exe" from the gate's own folder by its full path (never from the current folder
// or the search path), shown normally and without arguments, does not examine whether it started,
// then requests termination. It first disables the main window, for good: one hand-over only.
void HandOverToInstaller(Application& application);

}  // namespace vora
