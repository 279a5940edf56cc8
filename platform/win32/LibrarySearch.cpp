#include "platform/win32/LibrarySearch.h"

#include "platform/win32/EntryPoint.h"
#include "platform/win32/SystemFolders.h"

namespace vora {
namespace {

std::wstring WithBackslash(std::wstring folder) {
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder.push_back(L'\\');
  return folder;
}

std::wstring PathVariable() {
  const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (size == 0) return {};
  std::wstring path(size, L'\0');
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), size));
  return path;
}

// For the length of a search, a library that cannot be loaded (damaged, or built for another
// processor) is a failed load, as a missing one is, not a system dialog; a drive without a medium on
// PATH is passed over the same way. The former mode comes back afterwards: the programs this one
// starts inherit it.
class QuietLoadFailures {
 public:
  QuietLoadFailures() : previous_(SetErrorMode(kQuiet)) { SetErrorMode(previous_ | kQuiet); }
  ~QuietLoadFailures() { SetErrorMode(previous_); }
  QuietLoadFailures(const QuietLoadFailures&) = delete;
  QuietLoadFailures& operator=(const QuietLoadFailures&) = delete;

 private:
  static constexpr UINT kQuiet = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;
  UINT previous_;
};

}  // namespace

// Looked up rather than imported: a program that imports it does not start where it is missing. Its
// presence also says that LoadLibraryExW takes the LOAD_LIBRARY_SEARCH_* flags.
decltype(&::SetDefaultDllDirectories) FindSetDefaultDllDirectories() {
  return VORA_ENTRY_POINT(GetModuleHandleW(L"kernel32.dll"), SetDefaultDllDirectories);
}

void LoadSystemLibrariesFromSystemFolderOnly(DefaultDllDirectoriesLookup lookup,
                                             ExecutablePathSource source) {
  if (const auto set_default_directories = lookup()) {
    set_default_directories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    return;
  }
  // Under Wine 8 an empty DLL folder leaves the current folder in; a folder of its own takes it out.
  const std::optional<std::wstring> program_folder = ProgramFolder(source);
  SetDllDirectoryW(program_folder ? program_folder->c_str() : L"");
}

std::vector<std::wstring> LibrarySearchFolders(ExecutablePathSource source) {
  const std::optional<std::wstring> program_folder = ProgramFolder(source);
  if (!program_folder) return {};
  std::vector<std::wstring> folders{*program_folder};
  const std::wstring windows = WindowsFolder();
  for (const std::wstring& folder :
       {SystemFolder(), windows.empty() ? windows : windows + L"\\System", windows}) {
    if (!folder.empty()) folders.push_back(WithBackslash(folder));
  }
  const std::wstring path = PathVariable();
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find(L';', start);
    if (end == std::wstring::npos) end = path.size();
    const std::wstring entry = path.substr(start, end - start);
    if (IsFullPath(entry)) folders.push_back(WithBackslash(entry));
    start = end + 1;
  }
  return folders;
}

HMODULE LoadLibraryBesideProgramOrOnPath(const std::wstring& file_name, ExecutablePathSource source) {
  const std::vector<std::wstring> folders = LibrarySearchFolders(source);
  if (folders.empty()) return nullptr;
  DWORD flags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
  if (FindSetDefaultDllDirectories() == nullptr) {
    // An older system: the dependencies follow the search that starts beside the library, which the
    // DLL folder set at start keeps out of the current folder.
    flags = LOAD_WITH_ALTERED_SEARCH_PATH;
  }
  const QuietLoadFailures quiet;
  for (const std::wstring& folder : folders) {
    if (const HMODULE module = LoadLibraryExW((folder + file_name).c_str(), nullptr, flags)) return module;
  }
  return nullptr;
}

}  // namespace vora
