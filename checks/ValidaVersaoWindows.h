#pragma once
// The Windows version rule: version number at least 6.0, and a "Windows 7" must be SP1.
#include "platform/registry/RegistryAccessor.h"

namespace vora {

inline constexpr char kWindowsVersionKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// True when the rule is met; every failure inside (key not readable, a value not text, a version
// that does not convert) answers false.
bool ValidaVersaoWindows(const RegistrySource& registry) noexcept;

#ifdef _WIN32
// The same on the system registry.
bool ValidaVersaoWindows() noexcept;
#endif

}  // namespace vora
