#pragma once
// The SYSDBA password of the Firebird server the tests and benchmarks log in to: VORA_SYSDBA_PASSWORD
// (set by scripts/test and the test environment), "masterkey" when it is unset or empty.
#include <cstdlib>
#include <string>

namespace vora::test {

inline std::string SysdbaPassword() {
  const char* password = std::getenv("VORA_SYSDBA_PASSWORD");
  return password != nullptr && *password != '\0' ? password : "masterkey";
}

}  // namespace vora::test
