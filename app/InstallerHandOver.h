#pragma once
// The hand-over to the installer.
#include <optional>
#include <string>

#include "platform/ui/Application.h"
#include "platform/win32/ModulePath.h"

namespace vora {

inline constexpr wchar_t kInstallerFileName[] = L"Instala.exe";

// The installer's full path beside the gate; nothing when the gate's own folder cannot be learned.
std::optional<std::wstring> InstallerPath(ExecutablePathSource source = &ExecutablePath);

// Starts "Instala.exe" from the gate's own folder by its full path (never from the current folder
// or the search path), shown normally and without arguments, does not examine whether it started,
// then requests termination. It first disables the main window, for good: one hand-over only.
// When the gate's own folder cannot be learned it starts nothing.
void HandOverToInstaller(Application& application);

}  // namespace vora
