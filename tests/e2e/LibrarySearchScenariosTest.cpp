// Where the gate loads libraries from: a copy of a system library planted beside it (as in a download
// folder) is never loaded, while the client library beside it still is.
//
// On Windows the window system loads uxtheme.dll by name when a program opens its first window; it is
// not one of the system's known libraries, so the standard search finds a copy in the program's folder
// before the system folder's. Wine instead prefers its own builtin system libraries whatever lies
// beside a program; told to prefer a native uxtheme.dll (WINEDLLOVERRIDES, which this run is given:
// see CMakeLists.txt), it follows the search order as Windows does. A plain window program started
// from the same folder shows that the planted copy is within reach of a program that keeps the
// default search.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/e2e/NextCheckScenario.h"

namespace vora::e2e {
namespace {

constexpr wchar_t kPlantedName[] = L"uxtheme.dll";
// The planted library appends the path of every program that loads it to this file beside itself.
constexpr wchar_t kLoadRecord[] = L"uxtheme.dll.loaded";

class PlantedSystemLibrary : public NextCheckOnWindows7WithDouble {
 protected:
  PlantedSystemLibrary() {
    folder_.PlaceBesideGate(VORA_PLANTED_LIBRARY_DLL, kPlantedName);
    folder_.PlaceBesideGate(VORA_PLAIN_WINDOW_EXE, L"PlainWindow.exe");
  }

  std::string LoadedBy() const { return folder_.ReadBesideGate(kLoadRecord); }
};

TEST_F(PlantedSystemLibrary, NotLoadedByTheGateWhileTheClientLibraryBesideItIsWithClientDouble) {
  std::wstring overrides(32768, L'\0');
  overrides.resize(
      GetEnvironmentVariableW(L"WINEDLLOVERRIDES", overrides.data(), static_cast<DWORD>(overrides.size())));
  ASSERT_NE(overrides.find(L"uxtheme=n,b"), std::wstring::npos)
      << "this run is not told to prefer a native uxtheme.dll";
  {
    GateProcess plain(folder_.GateFolder() + L"PlainWindow.exe", folder_.CurrentFolder(),
                      folder_.RecordPath());
    ASSERT_EQ(plain.WaitForExit(), DWORD{0});
  }
  ASSERT_NE(LoadedBy().find("\\PlainWindow.exe\n"), std::string::npos)
      << "a plain window program beside it does not load the planted copy: the scenario would show nothing";

  ASSERT_NO_FATAL_FAILURE(StartEnterAndClickNext(L"masterkey"));
  EXPECT_EQ(Gate().WaitForExit(), DWORD{0});
  EXPECT_FALSE(Gate().SawMessageBox());
  ExpectInstallerRan();
  EXPECT_EQ(LoadedBy().find("\\PreInstala.exe\n"), std::string::npos) << "loaded by:\n" << LoadedBy();
  // The client library beside the gate served both server steps.
  EXPECT_EQ(folder_.ClientDoubleRecord().substr(0, 41), "calls=attach;detach;attach;query;detach;\n");
}

}  // namespace
}  // namespace vora::e2e
