#pragma once
// The registry as the probes see it: keys below HKEY_LOCAL_MACHINE opened by path with given rights,
// values tested and fetched by name. Two implementations: the Win32 registry and an in-memory one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vora {

// Value types and access rights with the numbers Windows gives them.
namespace reg {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kSz = 1;
inline constexpr std::uint32_t kExpandSz = 2;
inline constexpr std::uint32_t kBinary = 3;
inline constexpr std::uint32_t kDword = 4;
inline constexpr std::uint32_t kMultiSz = 7;
inline constexpr std::uint32_t kQword = 11;

inline constexpr std::uint32_t kQueryValue = 0x0001;
inline constexpr std::uint32_t kEnumerateSubKeys = 0x0008;
inline constexpr std::uint32_t kReadControl = 0x00020000;
inline constexpr std::uint32_t kRead = 0x00020019;
inline constexpr std::uint32_t kAllAccess = 0x000F003F;
inline constexpr std::uint32_t kWow64_64Key = 0x0100;
inline constexpr std::uint32_t kWow64_32Key = 0x0200;
inline constexpr std::uint32_t kViewFlags = kWow64_64Key | kWow64_32Key;
}  // namespace reg

struct RegistryValueInfo {
  std::uint32_t type = reg::kNone;
  std::uint32_t size = 0;  // bytes of data
};

// Owned by one call; holds at most one open key and closes it when destroyed.
class RegistryAccessor {
 public:
  virtual ~RegistryAccessor() = default;
  // Opens an existing key below HKEY_LOCAL_MACHINE, closing any key open before. Never creates one.
  // False when the key is absent or the rights are not granted.
  virtual bool OpenKey(std::string_view path, std::uint32_t access) = 0;
  // Type and size of a value of the open key; nothing when it does not exist (or no key is open).
  virtual std::optional<RegistryValueInfo> QueryValue(std::string_view name) = 0;
  // Fetches a value's data into `data`, whose size on entry is the buffer size; on success `data`
  // is resized to the bytes returned. False when the fetch fails.
  virtual bool FetchValue(std::string_view name, std::vector<char>& data) = 0;
  virtual void CloseKey() = 0;
};

// Where accessors come from: the system registry in the program, an in-memory one in tests.
class RegistrySource {
 public:
  virtual ~RegistrySource() = default;
  virtual std::unique_ptr<RegistryAccessor> CreateAccessor() const = 0;
};

}  // namespace vora
