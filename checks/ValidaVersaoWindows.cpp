#include "checks/ValidaVersaoWindows.h"

#include "checks/AnsiText.h"
#include "checks/RegistryTextValue.h"
#include "checks/VersionNumber.h"

#ifdef _WIN32
#include "platform/registry/Win32Registry.h"
#endif

namespace vora {
namespace {

constexpr std::int64_t kLowestVersion = 60000;  // 6.0 in ten-thousandths
constexpr char kProductName[] = "ProductName";
constexpr char kCurrentVersion[] = "CurrentVersion";
constexpr char kBuildLab[] = "BuildLab";
constexpr char kProductMarker[] = "Windows 7";
constexpr char kBuildMarker[] = "win7sp1";

bool OpenForReading(RegistryAccessor& registry) {
  // Narrower rights where the full read right is refused. The view is the one a 32-bit program reads.
  for (const std::uint32_t rights :
       {reg::kRead, reg::kReadControl | reg::kQueryValue | reg::kEnumerateSubKeys, reg::kQueryValue}) {
    if (registry.OpenKey(kWindowsVersionKey, rights | reg::kWow64_32Key)) return true;
  }
  return false;
}

bool VersionAccepted(RegistryAccessor& registry) {
  if (!OpenForReading(registry)) return false;
  if (!registry.QueryValue(kProductName)) return true;
  if (const auto info = registry.QueryValue(kCurrentVersion)) {
    // The number is written with a full stop whatever the user's regional settings.
    const auto version = ParseTenThousandths(ReadTextValue(registry, kCurrentVersion, *info));
    if (!version || *version < kLowestVersion) return false;
  }
  if (!AnsiContains(ReadTextValue(registry, kProductName), kProductMarker)) return true;
  return AnsiContains(ReadTextValue(registry, kBuildLab), kBuildMarker);
}

}  // namespace

bool ValidaVersaoWindows(const RegistrySource& registry) noexcept {
  try {
    return VersionAccepted(*registry.CreateAccessor());
  } catch (...) {
    return false;
  }
}

#ifdef _WIN32
bool ValidaVersaoWindows() noexcept {
  return ValidaVersaoWindows(Win32Registry());
}
#endif

}  // namespace vora
