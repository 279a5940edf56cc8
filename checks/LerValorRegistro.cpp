/*
 * Looks a text value up in the 32-bit registry view, then in the 64-bit one, and stops at the
 * first view that holds it. One accessor serves both tries.
 */
#include "checks/LerValorRegistro.h"

#include "checks/RegistryTextValue.h"

#ifdef _WIN32
#include "platform/registry/Win32Registry.h"
#endif

namespace vora {

void LerValorRegistro(const RegistrySource& registry, std::string_view key_path, std::string_view value_name,
                      std::string& value) {
  const auto accessor = registry.CreateAccessor();
  for (const std::uint32_t view : {reg::kWow64_32Key, reg::kWow64_64Key}) {
    if (!accessor->OpenKey(key_path, reg::kRead | view)) continue;
    if (const auto info = accessor->QueryValue(value_name)) {
      value = ReadTextValue(*accessor, value_name, *info);
      return;
    }
    // The key opened but lacks the value, so it is closed before the other view is tried.
    accessor->CloseKey();
  }
}

#ifdef _WIN32
void LerValorRegistro(std::string_view key_path, std::string_view value_name, std::string& value) {
  LerValorRegistro(Win32Registry(), key_path, value_name, value);
}
#endif

}  // namespace vora
