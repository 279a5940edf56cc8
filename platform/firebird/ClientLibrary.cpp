#include "platform/firebird/ClientLibrary.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/LibrarySearch.h"
#else
#include <dlfcn.h>
#endif

namespace vora {

ClientLibraryMissing::ClientLibraryMissing()
    : TextError(
          "InterBase library gds32.dll not found in the path. Please install InterBase to use this "
          "functionality") {}

#ifdef _WIN32
std::unique_ptr<ClientLibrary> ClientLibrary::Load(const std::string& file_name) {
  // Searched explicitly (the program's folder, the system folders, PATH; never the current folder):
  // the default search of this process holds only the system folder.
  Module module(LoadLibraryBesideProgramOrOnPath(std::wstring(file_name.begin(), file_name.end())));
  if (!module) throw ClientLibraryMissing();
  return std::make_unique<ClientLibrary>(std::move(module));
}

void* ClientLibrary::Symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(module_.get(), name));
}
#else
void ClientLibrary::Unload::operator()(void* handle) const {
  dlclose(handle);
}

std::unique_ptr<ClientLibrary> ClientLibrary::Load(const std::string& file_name) {
  Module module(dlopen(file_name.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!module) throw ClientLibraryMissing();
  return std::make_unique<ClientLibrary>(std::move(module));
}

void* ClientLibrary::Symbol(const char* name) const {
  return dlsym(module_.get(), name);
}
#endif

// A loaded client library stays loaded until the process ends, the end of this object included:
// the module is given up here, never unloaded. A client library runs its own shutdown when it is
// unloaded (its threads, network connections and plugins), and on Windows an unload during exit,
// when the loader lock is held and other threads are already gone, is known to hang the process
// or end it with an error code, right after the installer was started. The system unmaps it with
// the process. Until the object is complete, the load is undone on any failure.
ClientLibrary::~ClientLibrary() {
  static_cast<void>(module_.release());
}

namespace {
// The one piece of process-wide state: the client library, loaded once and kept until the process
// ends (its destruction at exit leaves it loaded). It starts constant-initialised. The program has
// one thread, so nothing guards its first use: a lock would only import what older systems lack.
std::unique_ptr<ClientLibrary> g_library;
}  // namespace

const ClientLibrary& ProcessClientLibrary() {
  if (!g_library) g_library = ClientLibrary::Load(kClientLibraryFile);
  return *g_library;
}

}  // namespace vora
