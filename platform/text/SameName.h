#pragma once
// The program's one comparison of names that ignores case: the letters A-Z and a-z match their other
// case, every other byte only itself, whatever the locale. Component, field, registry key and
// value, and service parameter names are compared so.
#include <string>
#include <string_view>

namespace vora {

bool SameName(std::string_view a, std::string_view b);

// The name with its letters a-z in capitals, every other byte as it is: by the same rule, the name
// as Firebird stores one written without quotes.
std::string InCapitals(std::string_view name);

// Orders names so that two names are equivalent exactly when SameName holds (a map's comparator).
struct NameLess {
  bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace vora
