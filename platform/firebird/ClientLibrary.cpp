#include "platform/firebird/ClientLibrary.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/LibrarySearch.h"
#else
#include <dlfcn.h>
#endif

#include <mutex>

namespace vora {

ClientLibraryMissing::ClientLibraryMissing()
    : std::runtime_error(
          "InterBase library gds32.dll not found in the path. Please install InterBase to use this "
          "functionality") {}

#ifdef _WIN32
std::unique_ptr<ClientLibrary> ClientLibrary::Load(const std::string& file_name) {
  // Searched explicitly (the program's folder, the system folders, PATH; never the current folder):
  // the default search of this process holds only the system folder.
  const HMODULE module = LoadLibraryBesideProgramOrOnPath(std::wstring(file_name.begin(), file_name.end()));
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
