/*
 * Checks a byte-wise substring search that is told, through a lead-byte predicate, which bytes
 * open a two-byte character, so that a match may begin only on a character boundary.
 */
#include "checks/AnsiText.h"

#include <gtest/gtest.h>

#include <string>

namespace vora {
namespace {

bool ShiftJisLead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc);
}
bool NoLead(unsigned char) {
  return false;
}

TEST(AnsiContains, CaseSensitiveUpToTheFirstNul) {
  EXPECT_TRUE(AnsiContains("7601.win7sp1_gdr", "win7sp1", NoLead));
  EXPECT_FALSE(AnsiContains("7601.WIN7SP1_gdr", "win7sp1", NoLead));
  // The explicit length 12 (4 + 1 + 7) keeps the NUL and the text behind it in the string.
  EXPECT_FALSE(AnsiContains(std::string("7601\0win7sp1", 12), "win7sp1", NoLead));
  EXPECT_FALSE(AnsiContains("", "win7sp1", NoLead));
  EXPECT_FALSE(AnsiContains("win7sp", "win7sp1", NoLead));
}

TEST(AnsiContains, MatchOnASecondByteDoesNotCount) {
  // "\x83W" is one double-byte character: the "W" inside it does not start "Windows 7".
  EXPECT_FALSE(AnsiContains("\x83Windows 7", "Windows 7", ShiftJisLead));
  EXPECT_TRUE(AnsiContains("\x83W Windows 7", "Windows 7", ShiftJisLead));
  EXPECT_TRUE(AnsiContains("\x83Windows 7", "Windows 7", NoLead));
}

}  // namespace
}  // namespace vora
