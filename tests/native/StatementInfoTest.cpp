// The readers of the statement information answers on answers as the server writes them and on
// damaged ones, with the real client library's isc_vax_integer: lengths are unsigned, and a length
// that runs past the answer is an error, never a read behind it or a silent zero.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/StatementInfo.h"

namespace vora {
namespace {

enum class Reader { StatementType, RowCount };

struct InfoCase {
  const char* name;
  Reader reader;
  std::string answer;
  std::optional<std::int64_t> value;  // none: InfoAnswerError
};

class StatementInfoTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(StatementInfoTest, ReadsWhatTheAnswerHoldsAndNothingBehindIt) {
  const InfoCase& c = GetParam();
  auto* vax_integer = ProcessClientLibrary().Bind<fb::isc_vax_integer_t>("isc_vax_integer");
  // Exactly the answer's bytes, so a read behind them is a read outside the block.
  const std::span<const char> answer(c.answer.data(), c.answer.size());
  const auto read = [&] {
    return c.reader == Reader::StatementType ? ParseStatementType(answer, vax_integer)
                                             : ParseRowCount(answer, vax_integer);
  };
  if (c.value) {
    EXPECT_EQ(read(), *c.value);
  } else {
    EXPECT_THROW(read(), InfoAnswerError);
  }
}

std::string Bytes(std::initializer_list<int> bytes) {
  std::string text;
  for (const int b : bytes) text += static_cast<char>(b);
  return text;
}

// The counts of one statement: select, insert, update, delete clusters of 4-byte numbers, the end mark.
std::string Counts(int select, int insert, int update, int remove) {
  std::string nested;
  for (const auto& [kind, n] : {std::pair{13, select}, {14, insert}, {15, update}, {16, remove}})
    nested += Bytes({kind, 4, 0, n & 0xFF, (n >> 8) & 0xFF, 0, 0});
  nested += '\x01';
  return Bytes({23, static_cast<int>(nested.size()), 0}) + nested + '\x01';
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StatementInfoTest,
    ::testing::Values(
        InfoCase{"SelectStatement", Reader::StatementType, Bytes({21, 4, 0, 1, 0, 0, 0, 1}), 1},
        InfoCase{"SelectForUpdate", Reader::StatementType, Bytes({21, 4, 0, 12, 0, 0, 0, 1}), 12},
        InfoCase{"OtherItemFirstHasNoType", Reader::StatementType, Bytes({2}), 0},
        InfoCase{"TypeCutShort", Reader::StatementType, Bytes({21, 4, 0, 1}), std::nullopt},
        InfoCase{"TypeLengthAbove32767", Reader::StatementType, Bytes({21, 0xFF, 0xFF, 1, 0, 0, 0}),
                 std::nullopt},
        InfoCase{"UpdateOfOneRow", Reader::RowCount, Counts(0, 0, 1, 0), 1},
        InfoCase{"InsertedAndDeletedAddUpSelectedDoNot", Reader::RowCount, Counts(500, 2, 0, 3), 5},
        InfoCase{"CountAbove32767", Reader::RowCount, Counts(0, 0, 40000, 0), 40000},
        InfoCase{"NoCountsForDdl", Reader::RowCount, Bytes({1}), 0},
        InfoCase{"OtherItemFirst", Reader::RowCount, Bytes({21, 4, 0, 1, 0, 0, 0}), std::nullopt},
        InfoCase{"TotalLengthAbove32767", Reader::RowCount, Bytes({23, 0xFF, 0xFF, 15, 4, 0, 1, 0, 0, 0, 1}),
                 std::nullopt},
        InfoCase{"CountRunsPastItsCluster", Reader::RowCount, Bytes({23, 5, 0, 15, 4, 0, 1, 0, 0, 0, 1}),
                 std::nullopt}),
    [](const ::testing::TestParamInfo<InfoCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace vora
