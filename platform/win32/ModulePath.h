#pragma once
// Where the running executable lives.
#include <windows.h>

#include <optional>
#include <string>

namespace vora {

// Full path of the module's file (the executable for nullptr), whatever its length; empty when the
// system cannot give it.
std::wstring ModulePath(HMODULE module = nullptr);

// Where the running executable's own path comes from: the system, or a stand-in in tests.
using ExecutablePathSource = std::wstring (*)();

// The running executable's full path, from the system.
std::wstring ExecutablePath();

// The folder of the running executable, with its trailing backslash. Nothing when its path cannot
// be learned or is not a full path: a file looked for "beside the program" would then be looked for
// in the current folder, so the caller must start or load nothing instead.
std::optional<std::wstring> ProgramFolder(ExecutablePathSource source = &ExecutablePath);

// True for a full path: a drive letter with its root ("C:\") or a network path ("\\server").
bool IsFullPath(const std::wstring& path);

}  // namespace vora
