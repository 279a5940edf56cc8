// The Windows version number is read with a full stop whatever the user's regional settings. This
// program runs once per locale (see CMakeLists.txt); it first proves the locale is in force.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "checks/ValidaVersaoWindows.h"
#include "tests/support/WindowsVersionValues.h"

namespace vora {
namespace {

TEST(DecimalSeparator, VersionRuleGivesTheSameAnswerUnderEveryLocale) {
  const char* expected = std::getenv("VORA_EXPECTED_DECIMAL_SEPARATOR");
  ASSERT_NE(expected, nullptr);
  char separator[8] = {};
  GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, separator, sizeof separator);
  ASSERT_STREQ(separator, expected) << "the locale of this run is not in force";

  WindowsVersionValues values;
  for (const auto& [version, accepted] :
       {std::pair{"6.1", true}, std::pair{"6.0", true}, std::pair{"5.2", false}, std::pair{"6,1", false}}) {
    values.Set("Windows 10 Pro", version, nullptr);
    EXPECT_EQ(ValidaVersaoWindows(), accepted) << version;
  }
}

}  // namespace
}  // namespace vora
