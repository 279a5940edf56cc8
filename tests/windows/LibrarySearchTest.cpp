// Where the gate looks for the programs and libraries it brings along, and what it does when it
// cannot learn its own folder. This program lies in a folder of its own with no gds32.dll beside it;
// a copy of the client-library double waits in its subfolder "on-path".
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/InstallerHandOver.h"
#include "platform/win32/EntryPoint.h"
#include "platform/win32/LibrarySearch.h"
#include "platform/win32/ModulePath.h"

namespace vora {
namespace {

namespace fs = std::filesystem;

fs::path ThisProgramFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

std::wstring Folder(const fs::path& path) {
  return path.wstring() + L"\\";
}

// Sets PATH for the length of a test.
class ScopedPath {
 public:
  explicit ScopedPath(const std::wstring& value) {
    previous_.resize(32768);
    previous_.resize(
        GetEnvironmentVariableW(L"PATH", previous_.data(), static_cast<DWORD>(previous_.size())));
    SetEnvironmentVariableW(L"PATH", value.c_str());
  }
  ~ScopedPath() { SetEnvironmentVariableW(L"PATH", previous_.c_str()); }
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  std::wstring previous_;
};

// Sets the process's error mode for the length of a test.
class ScopedErrorMode {
 public:
  explicit ScopedErrorMode(UINT mode) : previous_(SetErrorMode(mode)) {}
  ~ScopedErrorMode() { SetErrorMode(previous_); }
  ScopedErrorMode(const ScopedErrorMode&) = delete;
  ScopedErrorMode& operator=(const ScopedErrorMode&) = delete;

 private:
  UINT previous_;
};

// A folder of its own made the current folder, holding a copy of the double as gds32.dll.
class CurrentFolderWithClientLibrary {
 public:
  CurrentFolderWithClientLibrary()
      : folder_(fs::temp_directory_path() / ("vora-current-" + std::to_string(GetCurrentProcessId()))) {
    fs::create_directories(folder_);
    fs::copy_file(ThisProgramFolder() / "on-path" / "gds32.dll", folder_ / "gds32.dll",
                  fs::copy_options::overwrite_existing);
    SetCurrentDirectoryW(folder_.c_str());
  }
  ~CurrentFolderWithClientLibrary() {
    SetCurrentDirectoryW(ThisProgramFolder().c_str());
    std::error_code ignored;
    fs::remove_all(folder_, ignored);  // fails while a test holds the library: left to the system
  }
  CurrentFolderWithClientLibrary(const CurrentFolderWithClientLibrary&) = delete;
  CurrentFolderWithClientLibrary& operator=(const CurrentFolderWithClientLibrary&) = delete;

 private:
  fs::path folder_;
};

std::wstring LoadedFrom(HMODULE module) {
  return module == nullptr ? L"(not loaded)" : ModulePath(module);
}

TEST(LibrarySearch, ProgramFolderThenSystemFoldersThenFullPathsOfPath) {
  const ScopedPath path(L"C:\\first;relative\\folder;;.;D:drive-relative;\\\\server\\share;Z:\\last\\");
  const std::vector<std::wstring> expected{
      Folder(ThisProgramFolder()),
      L"C:\\windows\\system32\\",  // Wine's system folder, 16-bit system folder and Windows folder
      L"C:\\windows\\System\\",    L"C:\\windows\\", L"C:\\first\\", L"\\\\server\\share\\", L"Z:\\last\\",
  };
  EXPECT_EQ(LibrarySearchFolders(), expected);
}

TEST(LibrarySearch, ClientLibraryOnPathLoadsWhenTheDefaultSearchHoldsOnlyTheSystemFolder) {
  const fs::path on_path = ThisProgramFolder() / "on-path";
  const ScopedPath path(L"C:\\windows\\system32;" + on_path.wstring());
  LoadSystemLibrariesFromSystemFolderOnly();
  // The restriction is in force: a plain load by name no longer looks along PATH.
  EXPECT_EQ(LoadLibraryW(L"gds32.dll"), nullptr);

  const HMODULE loaded = LoadLibraryBesideProgramOrOnPath(L"gds32.dll");
  EXPECT_EQ(LoadedFrom(loaded), (on_path / "gds32.dll").wstring());
}

// Windows XP, and Vista and 7 without update KB2533623, lack SetDefaultDllDirectories; Wine has it, so
// a lookup that reports it missing stands in for such a system. The start-up step then makes the
// program's folder the DLL folder, which keeps the current folder out of every later load by name.
TEST(LibrarySearchWithoutSetDefaultDllDirectoriesDouble, StartMakesTheProgramFolderTheDllFolder) {
  const CurrentFolderWithClientLibrary current;
  const ScopedPath path(L"C:\\windows\\system32");
  struct DllFolderPutBack {
    ~DllFolderPutBack() { SetDllDirectoryW(nullptr); }
  } const put_back;

  LoadSystemLibrariesFromSystemFolderOnly([]() -> decltype(&::SetDefaultDllDirectories) { return nullptr; });

  std::wstring dll_folder(MAX_PATH, L'\0');
  dll_folder.resize(GetDllDirectoryW(MAX_PATH, dll_folder.data()));
  EXPECT_EQ(dll_folder, Folder(ThisProgramFolder()));
  // The copy in the current folder is no longer found by its bare name.
  EXPECT_EQ(LoadedFrom(LoadLibraryW(L"gds32.dll")), L"(not loaded)");
}

// A damaged library, or one built for another processor, makes Windows show a dialog of its own
// unless the error mode says otherwise (Wine shows none): the search loads under a quiet error mode,
// seen here by a library that notes the mode it was loaded under, and puts the former mode back.
TEST(LibrarySearch, LoadsWithoutSystemDialogsAndPutsTheErrorModeBack) {
  const fs::path on_path = ThisProgramFolder() / "on-path";
  const ScopedPath path(on_path.wstring());
  // The mode a program started from the desktop has (Wine starts this one with another).
  const ScopedErrorMode desktop_default(0);

  const HMODULE probe = LoadLibraryBesideProgramOrOnPath(L"error_mode_probe.dll");
  ASSERT_EQ(LoadedFrom(probe), (on_path / "error_mode_probe.dll").wstring());
  const auto error_mode_at_load = EntryPoint<UINT()>(probe, "ErrorModeAtLoad");
  ASSERT_NE(error_mode_at_load, nullptr);
  EXPECT_EQ(error_mode_at_load() & (SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX),
            UINT{SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX});
  EXPECT_EQ(GetErrorMode(), 0u);
}

TEST(LibrarySearch, CurrentFolderIsNeverSearchedNotEvenThroughARelativePathEntry) {
  const CurrentFolderWithClientLibrary current;
  const ScopedPath path(L".;;gds32-folder");
  EXPECT_EQ(LoadedFrom(LoadLibraryBesideProgramOrOnPath(L"gds32.dll")), L"(not loaded)");
}

// --- Without the program's own path: nothing started, nothing loaded --------------------------

struct PathSourceCase {
  const char* name;
  ExecutablePathSource source;
};

void PrintTo(const PathSourceCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

class ProgramPathSourceDouble : public ::testing::TestWithParam<PathSourceCase> {};

TEST_P(ProgramPathSourceDouble, NoInstallerPathAndNoLibrarySearch) {
  // The installer and the client library lie in the current folder and on a relative PATH entry, where
  // a bare file name would find them.
  const CurrentFolderWithClientLibrary current;
  const ScopedPath path(L".");
  EXPECT_EQ(ProgramFolder(GetParam().source), std::nullopt);
  EXPECT_EQ(InstallerPath(GetParam().source), std::nullopt);
  EXPECT_TRUE(LibrarySearchFolders(GetParam().source).empty());
  EXPECT_EQ(LoadedFrom(LoadLibraryBesideProgramOrOnPath(L"gds32.dll", GetParam().source)), L"(not loaded)");
}

INSTANTIATE_TEST_SUITE_P(
    Failing, ProgramPathSourceDouble,
    ::testing::Values(PathSourceCase{"NoPathAtAll", [] { return std::wstring(); }},
                      PathSourceCase{"BareFileName", [] { return std::wstring(L"PreInstala.exe"); }},
                      PathSourceCase{"RelativePath", [] { return std::wstring(L"gate\\PreInstala.exe"); }},
                      PathSourceCase{"DriveRelativePath", [] { return std::wstring(L"C:PreInstala.exe"); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ProgramPathFromTheSystem, InstallerBesideTheProgram) {
  EXPECT_EQ(InstallerPath(), Folder(ThisProgramFolder()) + L"Instala.exe");
}

}  // namespace
}  // namespace vora
