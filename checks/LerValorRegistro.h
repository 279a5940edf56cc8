#pragma once
// Reading one text value from a key below HKEY_LOCAL_MACHINE.
#include <string>
#include <string_view>

#include "platform/registry/RegistryAccessor.h"

namespace vora {

// Writes `value` only when the key opens and the value exists; an absent key or value, or a key
// that may not be read, leaves it as it was. A value that cannot be read as text throws
// RegistryError after the key is closed. The key is opened for reading in the view a 32-bit
// program sees; where the key or the value is absent there, the 64-bit view is tried too, so a
// server registered by a 64-bit installer is found.
void LerValorRegistro(const RegistrySource& registry, std::string_view key_path, std::string_view value_name,
                      std::string& value);

#ifdef _WIN32
// The same on the system registry.
void LerValorRegistro(std::string_view key_path, std::string_view value_name, std::string& value);
#endif

}  // namespace vora
