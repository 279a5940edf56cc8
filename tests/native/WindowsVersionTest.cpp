/*
 * Checks ValidaVersaoWindows against an in-memory registry, so the answer depends on the values a
 * test writes and not on the machine. The table test turns a row into up to three values under one
 * key of the 32-bit view, asks for the answer, then checks that no key or accessor stays open. The
 * separate tests cover what a row cannot express: which values are fetched, keys that refuse to
 * open, access rights, the registry view and raw bytes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checks/ValidaVersaoWindows.h"
#include "tests/support/registry/MemoryRegistry.h"

namespace vora {
namespace {

using View = MemoryRegistry::View;

// A value of the CurrentVersion key: absent, text, or a DWORD (not a text value).
struct Val {
  // Absent and empty are separate cases: with a Windows 10 product name, a missing CurrentVersion
  // is accepted and an empty one refused.
  enum Kind { kAbsent, kText, kNumber } kind = kAbsent;
  std::string text;
};
const Val kAbsent{};
Val Text(std::string t) {
  return {Val::kText, std::move(t)};
}
const Val kNumber{Val::kNumber, {}};

struct WindowsCase {
  const char* label;
  Val product, version, build;
  bool expected;
};

// Writes nothing for kAbsent, so the value is missing from the key rather than empty.
void Put(MemoryRegistry& registry, const char* name, const Val& v) {
  if (v.kind == Val::kText) registry.SetText(View::k32, kWindowsVersionKey, name, v.text);
  if (v.kind == Val::kNumber)
    registry.SetValue(View::k32, kWindowsVersionKey, name, reg::kDword, {6, 0, 0, 0});
}

class WindowsVersionTable : public testing::TestWithParam<WindowsCase> {};

TEST_P(WindowsVersionTable, Answers) {
  const WindowsCase& c = GetParam();
  MemoryRegistry registry;
  // Makes the key exist whatever the row leaves absent, since a key that cannot be opened answers
  // no by itself.
  registry.CreateKey(View::k32, kWindowsVersionKey);
  Put(registry, "ProductName", c.product);
  Put(registry, "CurrentVersion", c.version);
  Put(registry, "BuildLab", c.build);
  EXPECT_EQ(ValidaVersaoWindows(registry), c.expected);
  // Checked for refused rows too, so an early no must also release what it opened.
  EXPECT_EQ(registry.open_keys(), 0);
  EXPECT_EQ(registry.live_accessors(), 0);
}

const Val kWin7 = Text("Windows 7 Professional");
const Val kSp1 = Text("7601.win7sp1_gdr.150928-1500");

// "Windows 7" in the product name brings BuildLab into play: 7601.win7sp1_gdr passes, while
// win7_rtm, capitals, an empty text and a missing value are refused. "windows 7 home" does not
// match that name, so version 6.1 is enough. Without a ProductName even the version "abc" is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Rows, WindowsVersionTable,
    testing::Values(
        WindowsCase{"no_product_name", kAbsent, Text("5.2"), kAbsent, true},
        WindowsCase{"no_product_name_bad_version", kAbsent, Text("abc"), kAbsent, true},
        WindowsCase{"version_6_3_not_win7", Text("Windows 8.1 Pro"), Text("6.3"), kAbsent, true},
        WindowsCase{"version_6_0_passes", Text("Windows Vista Business"), Text("6.0"), kAbsent, true},
        WindowsCase{"no_version_not_win7", Text("Windows 10 Pro"), kAbsent, kAbsent, true},
        WindowsCase{"win7_sp1", kWin7, Text("6.1"), kSp1, true},
        WindowsCase{"win7_no_version_sp1", kWin7, kAbsent, kSp1, true},
        WindowsCase{"win7_without_sp1", kWin7, Text("6.1"), Text("7600.win7_rtm.090713-1255"), false},
        WindowsCase{"win7_no_buildlab", kWin7, Text("6.1"), kAbsent, false},
        WindowsCase{"win7_empty_buildlab", kWin7, Text("6.1"), Text(""), false},
        WindowsCase{"win7_buildlab_in_capitals", kWin7, Text("6.1"), Text("7601.WIN7SP1_GDR"), false},
        WindowsCase{"win7_only_in_small_letters", Text("windows 7 home"), Text("6.1"), kAbsent, true},
        WindowsCase{"version_below_6", Text("Windows XP"), Text("5.2"), kAbsent, false},
        WindowsCase{"version_5_99999_rounds_to_6", Text("Windows XP"), Text("5.99999"), kAbsent, true},
        WindowsCase{"version_spaces_around", Text("Windows 10"), Text("  6.3  "), kAbsent, true},
        WindowsCase{"version_empty", Text("Windows 10"), Text(""), kAbsent, false},
        WindowsCase{"version_with_letters", Text("Windows 10"), Text("6.1a"), kAbsent, false},
        WindowsCase{"version_with_comma", Text("Windows 10"), Text("6,1"), kAbsent, false},
        WindowsCase{"version_not_text", Text("Windows 10"), kNumber, kAbsent, false},
        WindowsCase{"product_not_text", kNumber, Text("6.1"), kSp1, false},
        WindowsCase{"product_not_text_no_version", kNumber, kAbsent, kAbsent, false},
        WindowsCase{"buildlab_not_text", kWin7, Text("6.1"), kNumber, false}),
    [](const testing::TestParamInfo<WindowsCase>& p) { return p.param.label; });

// ProductName is a DWORD here, which would give no as well, so the answer alone cannot show the
// order; the list of fetched values does.
TEST(ValidaVersaoWindows, LowVersionIsFinalWithoutReadingTheProductName) {
  MemoryRegistry registry;
  registry.SetValue(View::k32, kWindowsVersionKey, "ProductName", reg::kDword, {1, 0, 0, 0});
  registry.SetText(View::k32, kWindowsVersionKey, "CurrentVersion", "5.2");
  EXPECT_FALSE(ValidaVersaoWindows(registry));
  EXPECT_EQ(registry.fetched(), std::vector<std::string>{"CurrentVersion"});
}

TEST(ValidaVersaoWindows, KeyThatCannotBeOpenedAnswersNo) {
  MemoryRegistry absent;
  EXPECT_FALSE(ValidaVersaoWindows(absent));

  MemoryRegistry refused;
  // Unlike the missing key above, this one exists but grants no rights.
  refused.CreateKey(View::k32, kWindowsVersionKey, 0);
  EXPECT_FALSE(ValidaVersaoWindows(refused));
  // Pins the number of opens tried on a refused key before the answer becomes no.
  EXPECT_EQ(refused.opens_attempted(), 3);
}

TEST(ValidaVersaoWindows, OpensWithTheValueQueryRightAlone) {
  MemoryRegistry registry;
  registry.CreateKey(View::k32, kWindowsVersionKey, reg::kQueryValue);
  registry.SetText(View::k32, kWindowsVersionKey, "ProductName", "Windows XP");
  registry.SetText(View::k32, kWindowsVersionKey, "CurrentVersion", "5.1");
  EXPECT_FALSE(ValidaVersaoWindows(registry));  // opened (else ProductName would not count): 5.1 refused
  // Only the version changes, so the switch to yes shows that the earlier no came from the value
  // read.
  registry.SetText(View::k32, kWindowsVersionKey, "CurrentVersion", "6.1");
  EXPECT_TRUE(ValidaVersaoWindows(registry));
}

TEST(ValidaVersaoWindows, ReadsOnlyThe32BitView) {
  MemoryRegistry registry;
  registry.CreateKey(View::k32, kWindowsVersionKey);
  // Read from this view, 5.1 would give no, so a yes shows these values were ignored.
  registry.SetText(View::k64, kWindowsVersionKey, "ProductName", "Windows XP");
  registry.SetText(View::k64, kWindowsVersionKey, "CurrentVersion", "5.1");
  EXPECT_TRUE(ValidaVersaoWindows(registry));  // no ProductName in the view the program reads
}

TEST(ValidaVersaoWindows, MarkerRightAfterAByteAbove127CountsWhereNoByteLeadsACharacter) {
  MemoryRegistry registry;
  // 0x81 would lead a double-byte character in code page 932; natively no byte does, so the match
  // right after it counts. Double-byte code pages are tested on AnsiContains with their lead bytes.
  registry.SetText(View::k32, kWindowsVersionKey, "ProductName", "Windows 7");
  // The hex escape ends at "w", which is no hex digit, so the marker directly follows the byte
  // 0x81.
  registry.SetText(View::k32, kWindowsVersionKey, "BuildLab", "x\x81win7sp1");
  EXPECT_TRUE(ValidaVersaoWindows(registry));
}

}  // namespace
}  // namespace vora
