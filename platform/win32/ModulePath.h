#pragma once
// Where the running executable lives.
#include <windows.h>

#include <string>

namespace vora {

// Full path of the module's file (the executable for nullptr), whatever its length.
std::wstring ModulePath(HMODULE module = nullptr);

// The folder of the running executable, with its trailing backslash.
std::wstring ProgramFolder();

}  // namespace vora
