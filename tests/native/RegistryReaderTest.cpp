/*
 * Checks how LerValorRegistro reads a named registry value into a string, using an in-memory
 * registry in place of the system's. A parameterized test stores raw bytes under a given type and
 * expects either a text or a RegistryError message. Separate tests cover absent values, key
 * rights, the order of the 32-bit and 64-bit views, and a failing fetch. Many of them end by
 * checking the registry's counts of open keys and live accessors, so a leaked handle fails the
 * test even when the text is right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/LerValorRegistro.h"
#include "checks/RegistryError.h"
#include "tests/support/registry/MemoryRegistry.h"

namespace vora {
namespace {

using View = MemoryRegistry::View;
constexpr char kKey[] = "SOFTWARE\\Firebird Project\\Firebird Server\\Instances";
// The expected error messages below spell this name out, so changing it means changing them too.
constexpr char kName[] = "DefaultInstance";

// Adds no terminator. A literal with NULs inside needs an explicit string_view length, because
// conversion from a plain literal stops at the first NUL.
std::vector<char> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

struct ReadCase {
  const char* label;
  std::uint32_t type;
  std::vector<char> data;
  std::string expected;  // the text, or the error message when `fails`
  bool fails;
};

class TextValueRule : public testing::TestWithParam<ReadCase> {};

TEST_P(TextValueRule, ReadsOrFailsWithMessage) {
  const ReadCase& c = GetParam();
  MemoryRegistry registry;
  registry.SetValue(View::k32, kKey, kName, c.type, c.data);
  // A non-empty start shows that a present value with no data overwrites the variable with "",
  // unlike an absent value, which leaves it alone.
  std::string value = "before";
  if (c.fails) {
    try {
      LerValorRegistro(registry, kKey, kName, value);
      FAIL() << "no error";
    } catch (const RegistryError& e) {
      EXPECT_STREQ(e.what(), c.expected.c_str());
    }
  } else {
    LerValorRegistro(registry, kKey, kName, value);
    EXPECT_EQ(value, c.expected);
  }
  // Reached after a successful read and after the expected error, so both paths must release what
  // they opened.
  EXPECT_EQ(registry.open_keys(), 0);
  EXPECT_EQ(registry.live_accessors(), 0);
}

const std::string kInvalid = "Invalid data type for 'DefaultInstance'";
// 1 << 20 = 1,048,576 characters, stored without a terminator: a long value must arrive whole.
const std::string kMiB(1 << 20, 'x');

// Empty data reads as "" whatever the type; only then does the type matter: a dword of {1, 0, 0,
// 0} fails, a dword of {} does not. Text ends at its first NUL, so "ab\0cd\0" gives "ab". Labels
// become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryType, TextValueRule,
    testing::Values(
        ReadCase{"sz", reg::kSz, Bytes(std::string_view("C:\\Firebird\0", 12)), "C:\\Firebird", false},
        ReadCase{"sz_no_terminator", reg::kSz, Bytes("C:\\FB"), "C:\\FB", false},
        ReadCase{"sz_inner_nul", reg::kSz, Bytes(std::string_view("ab\0cd\0", 6)), "ab", false},
        ReadCase{"sz_empty", reg::kSz, {}, "", false},
        ReadCase{"sz_only_nul", reg::kSz, Bytes(std::string_view("\0", 1)), "", false},
        ReadCase{"sz_one_mib", reg::kSz, Bytes(kMiB), kMiB, false},
        ReadCase{"expand_sz_unexpanded", reg::kExpandSz, Bytes(std::string_view("%ProgramFiles%\\FB\0", 18)),
                 "%ProgramFiles%\\FB", false},
        ReadCase{"multi_sz", reg::kMultiSz, Bytes(std::string_view("a\0b\0\0", 5)), kInvalid, true},
        ReadCase{"multi_sz_empty", reg::kMultiSz, {}, "", false},
        ReadCase{"dword", reg::kDword, {1, 0, 0, 0}, kInvalid, true},
        ReadCase{"dword_empty", reg::kDword, {}, "", false},
        ReadCase{"qword", reg::kQword, std::vector<char>(8, 1), kInvalid, true},
        ReadCase{"binary", reg::kBinary, Bytes("abc"), kInvalid, true},
        ReadCase{"binary_empty", reg::kBinary, {}, "", false},
        ReadCase{"none", reg::kNone, Bytes("x"), kInvalid, true},
        ReadCase{"none_empty", reg::kNone, {}, "", false}),
    [](const testing::TestParamInfo<ReadCase>& p) { return p.param.label; });

TEST(LerValorRegistro, AbsentKeyOrValueLeavesTheVariableAsItWas) {
  MemoryRegistry registry;
  std::string value = "kept";
  LerValorRegistro(registry, kKey, kName, value);
  EXPECT_EQ(value, "kept");

  // Now the key exists but holds only another value, which must count as absent just like a
  // missing key.
  registry.SetText(View::k32, kKey, "Other", "x");
  LerValorRegistro(registry, kKey, kName, value);
  EXPECT_EQ(value, "kept");

  std::string empty;
  LerValorRegistro(registry, kKey, kName, empty);
  EXPECT_EQ(empty, "");
  EXPECT_EQ(registry.open_keys(), 0);
  EXPECT_EQ(registry.live_accessors(), 0);
}

TEST(LerValorRegistro, KeyReadableWithoutFullRightsIsRead) {
  MemoryRegistry registry;
  registry.SetText(View::k32, kKey, kName, "DefaultInstance path");
  // Narrows the key to read rights after its value is stored; the read must not demand more than
  // that.
  registry.CreateKey(View::k32, kKey, reg::kRead);
  std::string value;
  LerValorRegistro(registry, kKey, kName, value);
  EXPECT_EQ(value, "DefaultInstance path");
}

TEST(LerValorRegistro, KeyThatMayNotBeReadCountsAsAbsent) {
  MemoryRegistry registry;
  registry.SetText(View::k32, kKey, kName, "x");
  // The right to query values alone is not enough: the read raises no error and leaves the
  // variable untouched.
  registry.CreateKey(View::k32, kKey, reg::kQueryValue);
  std::string value = "kept";
  LerValorRegistro(registry, kKey, kName, value);
  EXPECT_EQ(value, "kept");
}

TEST(LerValorRegistro, FallsBackToThe64BitViewOnlyWhereThe32BitViewLacksTheValue) {
  MemoryRegistry registry;
  registry.SetText(View::k64, kKey, kName, "from 64");
  std::string value;
  LerValorRegistro(registry, kKey, kName, value);
  EXPECT_EQ(value, "from 64");

  registry.SetText(View::k32, kKey, "Other", "x");  // key present in 32, value not
  // Cleared so that the text of the previous read cannot satisfy the next check.
  value.clear();
  LerValorRegistro(registry, kKey, kName, value);
  EXPECT_EQ(value, "from 64");

  // With the value in both views, the 32-bit one wins.
  registry.SetText(View::k32, kKey, kName, "from 32");
  LerValorRegistro(registry, kKey, kName, value);
  EXPECT_EQ(value, "from 32");
  EXPECT_EQ(registry.open_keys(), 0);
}

TEST(LerValorRegistro, FailedFetchNamesTheValueAndReleasesTheKey) {
  MemoryRegistry registry;
  registry.SetText(View::k32, kKey, kName, "x");
  // The value exists but fetching it fails, which must raise an error rather than pass for an
  // absent value.
  registry.SetFetchFails(View::k32, kKey, kName);
  std::string value;
  try {
    LerValorRegistro(registry, kKey, kName, value);
    FAIL() << "no error";
  } catch (const RegistryError& e) {
    EXPECT_STREQ(e.what(), "Failed to get data for 'DefaultInstance'");
  }
  EXPECT_EQ(registry.open_keys(), 0);
  EXPECT_EQ(registry.live_accessors(), 0);
}

TEST(LerValorRegistro, WorksForAnyKeyAndValueName) {
  MemoryRegistry registry;
  registry.SetText(View::k32, "SOFTWARE\\Some\\Other Key", "Any Name", "value");
  std::string value;
  // Key and value names are found regardless of letter case.
  LerValorRegistro(registry, "software\\some\\other key", "any name", value);
  EXPECT_EQ(value, "value");
}

}  // namespace
}  // namespace vora
