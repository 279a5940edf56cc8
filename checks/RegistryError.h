#pragma once
#include "platform/errors/TextError.h"

namespace vora {

// A registry value that cannot be read as text ("Invalid data type for '%s'", "Failed to get data for '%s'").
class RegistryError : public TextError {
 public:
  using TextError::TextError;
};

}  // namespace vora
