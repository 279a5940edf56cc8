#pragma once
// Turning a registry value into text, the rule both registry operations share.
#include <string>
#include <string_view>

#include "platform/registry/RegistryAccessor.h"

namespace vora {

// Reads the value `name` of the accessor's open key, whose type and size `info` gives, as text:
// size 0 gives the empty text whatever the type; REG_SZ and REG_EXPAND_SZ are cut at their first
// NUL and left unexpanded; any other type throws RegistryError "Invalid data type for '<name>'",
// and a failed fetch "Failed to get data for '<name>'".
std::string ReadTextValue(RegistryAccessor& registry, std::string_view name, const RegistryValueInfo& info);

// The same, asking for the type and size first; a value that does not exist reads as the empty text.
std::string ReadTextValue(RegistryAccessor& registry, std::string_view name);

}  // namespace vora
