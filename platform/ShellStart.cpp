#include "platform/ShellStart.h"

#include <windows.h>
// After windows.h, which they build on.
#include <objbase.h>
#include <shellapi.h>

namespace vora {
namespace {

// The shell may hand the start to extensions that need COM on this thread.
class ComApartment {
 public:
  ComApartment()
      : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComApartment() {
    if (initialised_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

}  // namespace

void StartProgramShown(const std::wstring& full_path) {
  const ComApartment apartment;
  SHELLEXECUTEINFOW start{};
  start.cbSize = sizeof start;
  // NOASYNC: the start is complete before the caller goes on to end the process.
  start.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  start.lpFile = full_path.c_str();
  start.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&start);
}

}  // namespace vora
