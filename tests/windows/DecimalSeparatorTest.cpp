// The Windows version number is read with a full stop whatever the user's regional settings. This
// program runs once per locale (see CMakeLists.txt); it first proves the locale is in force.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "checks/ValidaVersaoWindows.h"
#include "tests/windows/WindowsVersionKey.h"

namespace vora {
namespace {

using DecimalSeparator = WindowsVersionKey;

TEST_F(DecimalSeparator, VersionRuleGivesTheSameAnswerUnderEveryLocale) {
  const char* expected = std::getenv("VORA_EXPECTED_DECIMAL_SEPARATOR");
  ASSERT_NE(expected, nullptr);
  char separator[8] = {};
  GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, separator, sizeof separator);
  ASSERT_STREQ(separator, expected) << "the locale of this run is not in force";

  Put("ProductName", "Windows 10 Pro");
  Put("CurrentVersion", "6.1");
  EXPECT_TRUE(ValidaVersaoWindows());
  Put("CurrentVersion", "6.0");
  EXPECT_TRUE(ValidaVersaoWindows());
  Put("CurrentVersion", "5.2");
  EXPECT_FALSE(ValidaVersaoWindows());
  Put("CurrentVersion", "6,1");
  EXPECT_FALSE(ValidaVersaoWindows());
}

}  // namespace
}  // namespace vora
