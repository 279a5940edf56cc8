#include "platform/registry/Win32Registry.h"

#include <windows.h>

#include <string>

namespace vora {
namespace {

class Win32Accessor final : public RegistryAccessor {
 public:
  Win32Accessor() = default;
  ~Win32Accessor() override { CloseKey(); }
  Win32Accessor(const Win32Accessor&) = delete;
  Win32Accessor& operator=(const Win32Accessor&) = delete;

  bool OpenKey(std::string_view path, std::uint32_t access) override {
    CloseKey();
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, std::string(path).c_str(), 0, access, &key) != ERROR_SUCCESS) {
      return false;
    }
    key_ = key;
    return true;
  }

  std::optional<RegistryValueInfo> QueryValue(std::string_view name) override {
    if (key_ == nullptr) return std::nullopt;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExA(key_, std::string(name).c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    return RegistryValueInfo{type, size};
  }

  bool FetchValue(std::string_view name, std::vector<char>& data) override {
    if (key_ == nullptr) return false;
    DWORD type = REG_NONE;
    auto size = static_cast<DWORD>(data.size());
    if (RegQueryValueExA(key_, std::string(name).c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
      return false;
    }
    data.resize(size);
    return true;
  }

  void CloseKey() override {
    if (key_ == nullptr) return;
    RegCloseKey(key_);
    key_ = nullptr;
  }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

std::unique_ptr<RegistryAccessor> Win32Registry::CreateAccessor() const {
  return std::make_unique<Win32Accessor>();
}

}  // namespace vora
