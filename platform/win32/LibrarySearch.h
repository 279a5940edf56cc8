#pragma once
// Where the process loads libraries from.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/ModulePath.h"

namespace vora {

// Finds SetDefaultDllDirectories, or answers nullptr where the system lacks it (Windows XP, and Vista
// and 7 without update KB2533623).
using DefaultDllDirectoriesLookup = decltype (&::SetDefaultDllDirectories) (*)();
decltype(&::SetDefaultDllDirectories) FindSetDefaultDllDirectories();

// Libraries loaded by name from now on (those the window system and the shell load as they are
// needed: uxtheme, dwmapi, version and the like) come from the system folder only, so a copy planted
// beside the program, in a download folder for instance, is never loaded. Call first thing at start.
// Where the system lacks that setting, the program's own folder becomes the DLL folder instead, which
// takes the current folder out of every later search (the program's folder is searched first anyway);
// with no full path of its own, an empty DLL folder does the same.
void LoadSystemLibrariesFromSystemFolderOnly(
    DefaultDllDirectoriesLookup lookup = &FindSetDefaultDllDirectories,
    ExecutablePathSource source = &ExecutablePath);

// The folders searched, in this order, for a library that is not part of the system (the Firebird
// client library): the program's own folder, the system folder, the 16-bit system folder, the
// Windows folder, then each folder of PATH given as a full path. Never the current folder, nor a
// relative PATH entry (which would stand for it). Empty when the program's own path cannot be learned.
std::vector<std::wstring> LibrarySearchFolders(ExecutablePathSource source = &ExecutablePath);

// Loads `file_name` from the first of those folders that holds one this process can load, or returns
// nullptr (always when the program's own path cannot be learned). The library's own dependencies are
// looked for beside it, in the program's folder and in the system folders, never in the current
// folder (on a system without SetDefaultDllDirectories, by the DLL folder set at start). A file there that is
// no loadable library (damaged, or built for another processor) is passed over without a system dialog. The
// caller owns the module.
HMODULE LoadLibraryBesideProgramOrOnPath(const std::wstring& file_name,
                                         ExecutablePathSource source = &ExecutablePath);

}  // namespace vora
