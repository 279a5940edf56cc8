#pragma once
// The Firebird client library, loaded at run time by file name: "gds32.dll" on Windows,
// libfbclient.so.2 elsewhere. The process loads it the first time it is needed and keeps it to
// the end; a load that fails is tried again the next time. A loaded library is never unloaded.
#include <memory>
#include <string>

#include "platform/errors/TextError.h"

#ifdef _WIN32
#include "platform/win32/UniqueHandle.h"
#endif

namespace vora {

// The client library cannot be loaded, or lacks an entry point the caller binds.
class ClientLibraryMissing : public TextError {
 public:
  ClientLibraryMissing();
  explicit ClientLibraryMissing(const std::string& message) : TextError(message) {}
};

#ifdef _WIN32
inline constexpr char kClientLibraryFile[] = "gds32.dll";
#else
inline constexpr char kClientLibraryFile[] = "libfbclient.so.2";
#endif

class ClientLibrary {
 public:
#ifdef _WIN32
  using Module = ModuleHandle;
#else
  struct Unload {
    void operator()(void* handle) const;
  };
  using Module = std::unique_ptr<void, Unload>;
#endif

  // Loads the library by file name (an ASCII name): on Windows from the program's own folder, the
  // system folders or PATH, never the current folder; elsewhere through the system's library
  // search. Throws ClientLibraryMissing when it cannot be loaded.
  static std::unique_ptr<ClientLibrary> Load(const std::string& file_name);

  explicit ClientLibrary(Module module) : module_(std::move(module)) {}
  // Leaves the library loaded (see the definition).
  ~ClientLibrary();
  ClientLibrary(const ClientLibrary&) = delete;
  ClientLibrary& operator=(const ClientLibrary&) = delete;

  // The entry point of that name, or nullptr.
  void* Symbol(const char* name) const;

  // The entry point of that name cast to the function type F; throws ClientLibraryMissing when absent.
  template <typename F>
  F* Bind(const char* name) const {
    void* symbol = Symbol(name);
    if (symbol == nullptr)
      throw ClientLibraryMissing(std::string("Entry point ") + name + " not found in the client library");
    return reinterpret_cast<F*>(symbol);
  }

 private:
  Module module_;
};

// The process's client library (kClientLibraryFile), loaded on the first call. Called from the
// program's one thread only.
const ClientLibrary& ProcessClientLibrary();

}  // namespace vora
