#include "platform/firebird/ClientLibrary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <mutex>
#include <vector>

namespace vora {

ClientLibraryMissing::ClientLibraryMissing()
    : std::runtime_error(
          "InterBase library gds32.dll not found in the path. Please install InterBase to use this "
          "functionality") {}

#ifdef _WIN32
namespace {
// Takes the current folder out of the DLL search, so a library planted there is never loaded;
// the program's own folder, the system folders and the search path still serve.
void RemoveCurrentFolderFromDllSearch() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return;
    if (n < path.size()) break;
    path.resize(path.size() * 2);
  }
  std::wstring folder(path.data());
  folder.erase(folder.find_last_of(L"\\/") + 1);
  SetDllDirectoryW(folder.c_str());
}
}  // namespace

std::unique_ptr<ClientLibrary> ClientLibrary::Load(const std::string& file_name) {
  RemoveCurrentFolderFromDllSearch();
  HMODULE module = LoadLibraryA(file_name.c_str());
  if (module == nullptr) throw ClientLibraryMissing();
  return std::make_unique<ClientLibrary>(LoadedHandle{module});
}

ClientLibrary::~ClientLibrary() {
  FreeLibrary(static_cast<HMODULE>(handle_));
}

void* ClientLibrary::Symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}
#else
std::unique_ptr<ClientLibrary> ClientLibrary::Load(const std::string& file_name) {
  void* handle = dlopen(file_name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw ClientLibraryMissing();
  return std::make_unique<ClientLibrary>(LoadedHandle{handle});
}

ClientLibrary::~ClientLibrary() {
  dlclose(handle_);
}

void* ClientLibrary::Symbol(const char* name) const {
  return dlsym(handle_, name);
}
#endif

namespace {
// The one piece of process-wide state: the client library, loaded once and kept until the process
// ends. Both start constant-initialised, so nothing guards their first use.
std::mutex g_library_guard;
std::unique_ptr<ClientLibrary> g_library;
}  // namespace

const ClientLibrary& ProcessClientLibrary() {
  const std::lock_guard lock(g_library_guard);
  if (!g_library) g_library = ClientLibrary::Load(kClientLibraryFile);
  return *g_library;
}

}  // namespace vora
