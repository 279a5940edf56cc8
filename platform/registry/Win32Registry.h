#pragma once
// The system registry through the ANSI Win32 calls RegOpenKeyExA, RegQueryValueExA, RegCloseKey.
#include "platform/registry/RegistryAccessor.h"

namespace vora {

class Win32Registry final : public RegistrySource {
 public:
  std::unique_ptr<RegistryAccessor> CreateAccessor() const override;
};

}  // namespace vora
