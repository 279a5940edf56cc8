#pragma once
#include <cstdint>
#include <string>

namespace vora {

// The service manager's version answer.
struct TVersionInfo {
  std::string ServerVersion;         // e.g. "LI-V3.0.11.33637 Firebird 3.0"
  std::string ServerImplementation;  // e.g. "Firebird/Linux/AMD/Intel/x64"
  std::int32_t ServiceVersion = 0;   // version of the service manager itself
};

}  // namespace vora
