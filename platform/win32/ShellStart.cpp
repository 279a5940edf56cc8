#include "platform/win32/ShellStart.h"

#include <windows.h>
// After windows.h, which they build on.
#include <objbase.h>
#include <shellapi.h>

#include "platform/win32/UniqueHandle.h"

namespace vora {
namespace {

// The shell and COM libraries are loaded only for the start itself, from the system folder: loading
// them with the program would slow every start-up for a call made once, at the end.
ModuleHandle LoadSystemLibrary(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return ModuleHandle(LoadLibraryW((std::wstring(folder, length) + L"\\" + name).c_str()));
}

template <typename Function>
Function Find(const ModuleHandle& module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module.get(), name)));
}

// The shell may hand the start to extensions that need COM on this thread.
class ComApartment {
 public:
  ComApartment() : ole32_(LoadSystemLibrary(L"ole32.dll")) {
    const auto initialise = Find<HRESULT(WINAPI*)(void*, DWORD)>(ole32_, "CoInitializeEx");
    uninitialise_ = Find<void(WINAPI*)()>(ole32_, "CoUninitialize");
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
  void(WINAPI* uninitialise_)() = nullptr;
  bool initialised_ = false;
};

}  // namespace

void StartProgramShown(const std::wstring& full_path) {
  const ComApartment apartment;
  const ModuleHandle shell32 = LoadSystemLibrary(L"shell32.dll");
  const auto shell_execute = Find<BOOL(WINAPI*)(SHELLEXECUTEINFOW*)>(shell32, "ShellExecuteExW");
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
