/*
 * Fetches the raw bytes of a registry value and cuts them to text.
 */
#include "checks/RegistryTextValue.h"

#include <vector>

#include "checks/RegistryError.h"

namespace vora {

std::string ReadTextValue(RegistryAccessor& registry, std::string_view name, const RegistryValueInfo& info) {
  if (info.size == 0) return {};
  std::vector<char> data(info.size);
  if (!registry.FetchValue(name, data)) {
    throw RegistryError("Failed to get data for '" + std::string(name) + "'");
  }
  // Checked after the fetch, so a value of another type that cannot be fetched either reports the
  // fetch error.
  if (info.type != reg::kSz && info.type != reg::kExpandSz) {
    throw RegistryError("Invalid data type for '" + std::string(name) + "'");
  }
  const std::string_view text(data.data(), data.size());
  // Stored text need not end in a NUL; without one, find gives npos and all bytes are kept.
  return std::string(text.substr(0, text.find('\0')));
}

std::string ReadTextValue(RegistryAccessor& registry, std::string_view name) {
  const auto info = registry.QueryValue(name);
  return info ? ReadTextValue(registry, name, *info) : std::string();
}

}  // namespace vora
