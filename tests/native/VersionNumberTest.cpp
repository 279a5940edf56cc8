/*
 * Runs ParseTenThousandths over a table of texts and compares each result with the expected count
 * of ten-thousandths, or with no value where the text has to be refused. One parameterized body
 * serves the whole table, so a new case is one more row.
 */
#include "checks/VersionNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vora {
namespace {

struct NumberCase {
  std::string text;
  // The number times 10,000, so "6.1" is 61000. An empty optional means refused, which is not the
  // same as 0, the answer expected for ".".
  std::optional<std::int64_t> ten_thousandths;
};

class VersionNumberTable : public testing::TestWithParam<NumberCase> {};

TEST_P(VersionNumberTable, Converts) {
  EXPECT_EQ(ParseTenThousandths(GetParam().text), GetParam().ten_thousandths)
      << '"' << GetParam().text << '"';
}

// Ties go to the even last digit: 1.00005 is 10000.5 ten-thousandths and gives 10000, 1.00015 is
// 10001.5 and gives 10002, while 1.000050001 lies just past the tie and gives 10001.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionNumberTable,
    testing::Values(
        NumberCase{"6.1", 61000}, NumberCase{"6.0", 60000}, NumberCase{"5.2", 52000},
        NumberCase{"10", 100000}, NumberCase{"  6.1  ", 61000}, NumberCase{"+6.1", 61000},
        NumberCase{"-6.1", -61000}, NumberCase{"6.", 60000}, NumberCase{".5", 5000}, NumberCase{".", 0},
        NumberCase{"0", 0}, NumberCase{"6.1E0", 61000}, NumberCase{"61e-1", 61000}, NumberCase{"6E", 60000},
        NumberCase{"6e+", 60000}, NumberCase{"0.61E+1", 61000},
        // four decimal places, ties to the even neighbour
        NumberCase{"5.99999", 60000}, NumberCase{"5.99994", 59999}, NumberCase{"1.00005", 10000},
        NumberCase{"1.00015", 10002}, NumberCase{"1.000050001", 10001}, NumberCase{"0.00004", 0},
        NumberCase{"0.000051", 1}, NumberCase{"1E-9", 0},
        // range of the signed 64-bit count of ten-thousandths
        NumberCase{"922337203685477.5807", INT64_MAX}, NumberCase{"922337203685477.5808", std::nullopt},
        NumberCase{"-922337203685477.5808", INT64_MIN}, NumberCase{"1E15", std::nullopt},
        NumberCase{"0E999999999", 0}, NumberCase{"1E999999999", std::nullopt},
        // not numbers
        NumberCase{"", std::nullopt}, NumberCase{"   ", std::nullopt}, NumberCase{"6,1", std::nullopt},
        NumberCase{"6.1.1", std::nullopt}, NumberCase{"v6.1", std::nullopt}, NumberCase{"6.1a", std::nullopt},
        NumberCase{"-", std::nullopt}, NumberCase{"E5", std::nullopt}, NumberCase{"\t6.1", std::nullopt},
        NumberCase{"6 .1", std::nullopt}, NumberCase{"+-6", std::nullopt}));

}  // namespace
}  // namespace vora
