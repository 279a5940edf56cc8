#include "platform/win32/ShellStart.h"

#include <windows.h>
// After windows.h, which they build on.
#include <objbase.h>
#include <shellapi.h>

#include "platform/win32/EntryPoint.h"
#include "platform/win32/SystemFolders.h"
#include "platform/win32/UniqueHandle.h"

namespace vora {
namespace {

// The shell and COM libraries are loaded only for the start itself, from the system folder: loading
// them with the program would slow every start-up for a call made once, at the end.
ModuleHandle LoadSystemLibrary(const wchar_t* name) {
  const std::wstring folder = SystemFolder();
  if (folder.empty()) return {};
  return ModuleHandle(LoadLibraryW((folder + L"\\" + name).c_str()));
}

// The shell may hand the start to extensions that need COM on this thread.
class ComApartment {
 public:
  ComApartment() : ole32_(LoadSystemLibrary(L"ole32.dll")) {
    const auto initialise = VORA_ENTRY_POINT(ole32_.get(), CoInitializeEx);
    uninitialise_ = VORA_ENTRY_POINT(ole32_.get(), CoUninitialize);
    initialised_ = initialise != nullptr && uninitialise_ != nullptr &&
                   SUCCEEDED(initialise(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  }
  ~ComApartment() {
    if (initialised_) uninitialise_();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  ModuleHandle ole32_;
  decltype(CoUninitialize)* uninitialise_ = nullptr;
  bool initialised_ = false;
};

}  // namespace

void StartProgramShown(const std::wstring& full_path) {
  // The shell opens whatever it is given: a folder of that name would open a file-manager window.
  const DWORD attributes = GetFileAttributesW(full_path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
  const ComApartment apartment;
  const ModuleHandle shell32 = LoadSystemLibrary(L"shell32.dll");
  const auto shell_execute = VORA_ENTRY_POINT(shell32.get(), ShellExecuteExW);
  if (shell_execute == nullptr) return;  // a failed start is not reported
  SHELLEXECUTEINFOW start{};
  start.cbSize = sizeof start;
  // NOASYNC: the start is complete before the caller goes on to end the process.
  start.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  start.lpFile = full_path.c_str();
  start.nShow = SW_SHOWNORMAL;
  shell_execute(&start);
}

}  // namespace vora
