/*
 * Implements the registry accessor over the Win32 calls. Each accessor keeps its one open key in
 * key_, which OpenKey fills and the value methods read, so without a successful OpenKey they
 * report nothing found.
 */
#include "platform/registry/Win32Registry.h"

#include <windows.h>

#include <string>

#include "platform/win32/UniqueHandle.h"

namespace vora {
namespace {

class Win32Accessor final : public RegistryAccessor {
 public:
  bool OpenKey(std::string_view path, std::uint32_t access) override {
    // The path is copied into a string because a string_view need not end in the zero the call
    // relies on.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, std::string(path).c_str(), 0, access, key_.put()) == ERROR_SUCCESS)
      return true;
    static_cast<void>(key_.release());  // a failed open hands out no key, whatever it left there
    return false;
  }

  std::optional<RegistryValueInfo> QueryValue(std::string_view name) override {
    if (!key_) return std::nullopt;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // With no data buffer the call reports only the type and the size in bytes.
    if (RegQueryValueExA(key_.get(), std::string(name).c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    return RegistryValueInfo{type, size};
  }

  bool FetchValue(std::string_view name, std::vector<char>& data) override {
    if (!key_) return false;
    DWORD type = REG_NONE;
    auto size = static_cast<DWORD>(data.size());
    // size goes in as the buffer's capacity and comes back as the bytes written; a value larger
    // than the buffer fails here, and data keeps its size.
    if (RegQueryValueExA(key_.get(), std::string(name).c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
      return false;
    }
    data.resize(size);
    return true;
  }

  void CloseKey() override { key_.reset(); }

 private:
  KeyHandle key_;
};

}  // namespace

std::unique_ptr<RegistryAccessor> Win32Registry::CreateAccessor() const {
  return std::make_unique<Win32Accessor>();
}

}  // namespace vora
