#pragma once
// The SYSDBA password of the Firebird server the tests and benchmarks log in to: VORA_SYSDBA_PASSWORD
// (set by scripts/test and the test environment); when it is unset or empty, the scripts' test
// default, which CMake reads from scripts/lib/sysdba-password.sh into VORA_DEFAULT_SYSDBA_PASSWORD.
#include <cstdlib>
#include <string>

namespace vora::test {

inline std::string SysdbaPassword() {
  const char* password = std::getenv("VORA_SYSDBA_PASSWORD");
  return password != nullptr && *password != '\0' ? password : VORA_DEFAULT_SYSDBA_PASSWORD;
}

}  // namespace vora::test
