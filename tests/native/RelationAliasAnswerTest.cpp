// The reader of the relation-alias answer on answers as the server writes them, in pages, and on
// damaged ones, with the real client library's isc_vax_integer: lengths are unsigned, a length that
// runs past the answer or a column the statement does not have is an error, never a read behind it.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/RelationAliasAnswer.h"

namespace vora {
namespace {

struct AliasCase {
  const char* name;
  int columns;
  int first_column;
  std::string answer;
  std::optional<int> next;                // none: InfoAnswerError
  std::vector<std::string> aliases = {};  // after the read, when it succeeds
};

class RelationAliasAnswerTest : public ::testing::TestWithParam<AliasCase> {};

TEST_P(RelationAliasAnswerTest, FillsTheColumnsTheAnswerDescribes) {
  const AliasCase& c = GetParam();
  auto* vax_integer = ProcessClientLibrary().Bind<fb::isc_vax_integer_t>("isc_vax_integer");
  std::vector<std::string> aliases(static_cast<size_t>(c.columns));
  // Exactly the answer's bytes, so a read behind them is a read outside the block.
  const std::span<const char> answer(c.answer.data(), c.answer.size());
  if (c.next) {
    EXPECT_EQ(ReadRelationAliases(answer, vax_integer, c.first_column, aliases), *c.next);
    EXPECT_EQ(aliases, c.aliases);
  } else {
    EXPECT_THROW(ReadRelationAliases(answer, vax_integer, c.first_column, aliases), InfoAnswerError);
  }
}

std::string Bytes(std::initializer_list<int> bytes) {
  std::string text;
  for (const int b : bytes) text += static_cast<char>(b);
  return text;
}

// The head of every answer: select, describe_vars, and the statement's column count.
std::string Head(int columns) {
  return Bytes({4, 7, 4, 0, columns, 0, 0, 0});
}
// One column: its number, its table's alias, the end of its description.
std::string Column(int number, const std::string& alias) {
  return Bytes({9, 4, 0, number, 0, 0, 0}) + Bytes({25, static_cast<int>(alias.size()), 0}) + alias +
         Bytes({8});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RelationAliasAnswerTest,
    ::testing::Values(AliasCase{"EachColumnItsTableInstance",
                                3,
                                1,
                                Head(3) + Column(1, "E") + Column(2, "M") + Column(3, "") + Bytes({1}),
                                0,
                                {"E", "M", ""}},
                      AliasCase{"TruncatedPageGoesOnAfterTheLastFinishedColumn",
                                3,
                                1,
                                Head(3) + Column(1, "E") + Bytes({9, 4, 0, 2, 0, 0, 0}) + Bytes({2}),
                                2,
                                {"E", "", ""}},
                      AliasCase{"LaterPageFillsItsOwnColumns",
                                3,
                                3,
                                Head(3) + Column(3, "EMPLOYEE") + Bytes({1}),
                                0,
                                {"", "", "EMPLOYEE"}},
                      AliasCase{"TruncatedBeforeAnyColumnFinished", 3, 1,
                                Head(3) + Bytes({9, 4, 0, 1, 0, 0, 0, 2}), std::nullopt},
                      AliasCase{"ColumnTheStatementDoesNotHave", 2, 1, Head(2) + Column(3, "E") + Bytes({1}),
                                std::nullopt},
                      AliasCase{"AliasRunsPastTheAnswer", 1, 1,
                                Head(1) + Bytes({9, 4, 0, 1, 0, 0, 0, 25, 9, 0, 'E'}), std::nullopt},
                      AliasCase{"AliasLengthAbove32767", 1, 1,
                                Head(1) + Bytes({9, 4, 0, 1, 0, 0, 0, 25, 0, 0x80, 'E'}), std::nullopt},
                      AliasCase{"OtherItemFirst", 1, 1, Bytes({21, 4, 0, 1, 0, 0, 0, 1}), std::nullopt}),
    [](const ::testing::TestParamInfo<AliasCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace vora
