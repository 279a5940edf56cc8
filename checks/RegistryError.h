#pragma once
#include <stdexcept>

namespace vora {

// A registry value that cannot be read as text ("Invalid data type for '%s'", "Failed to get data for '%s'").
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vora
