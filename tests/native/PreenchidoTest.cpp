/*
 * Runs a table of texts through Preenchido and TrimBlanks side by side: control characters below
 * the space are blanks like the space itself, while 0x7f, 0xa0 and 0xff count as content.
 */
#include "checks/Preenchido.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/BlankText.h"

namespace vora {
namespace {

using namespace std::string_literals;

struct FilledCase {
  std::string text;
  bool filled;
  std::string trimmed;
};

class PreenchidoTable : public testing::TestWithParam<FilledCase> {};

TEST_P(PreenchidoTable, AnswersAndTrims) {
  const FilledCase& c = GetParam();
  EXPECT_EQ(Preenchido(c.text), c.filled);
  EXPECT_EQ(TrimBlanks(c.text), c.trimmed);
}

// The s suffix keeps each literal's full length; without it "\0sysdba\0" would end at its first
// NUL and arrive empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreenchidoTable,
    testing::Values(FilledCase{""s, false, ""s}, FilledCase{"   "s, false, ""s},
                    FilledCase{"\t\r\n"s, false, ""s}, FilledCase{"\0\0"s, false, ""s},
                    FilledCase{" \x01\x1f \x20"s, false, ""s}, FilledCase{"\x7f"s, true, "\x7f"s},
                    FilledCase{"\xa0"s, true, "\xa0"s}, FilledCase{"\xff"s, true, "\xff"s},
                    FilledCase{" \t x \r\n"s, true, "x"s}, FilledCase{"\0sysdba\0"s, true, "sysdba"s},
                    FilledCase{"  pass word = x  "s, true, "pass word = x"s}));

}  // namespace
}  // namespace vora
