// Values converted to the types of fields: one rounding rule for exact numbers (half away from
// zero, from the digits of the value as written), dates and times checked against the calendar
// and the clock, and ISO text accepted for them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/dataset/store/RecordStore.h"
#include "platform/firebird/DatabaseError.h"
#include "tests/native/VariantPrinting.h"

namespace vora {
namespace {

FieldDef Field(ColumnKind kind, int scale = 0) {
  FieldDef def;
  def.name = "F";
  def.kind = kind;
  def.scale = scale;
  return def;
}

const FieldDef kMoney = Field(ColumnKind::kNumeric64, -2);
const FieldDef kWhole = Field(ColumnKind::kNumeric64, 0);

struct NumberCase {
  Variant input;
  TScaled stored;
};

TEST(ValueConversion, DoublesAndTextsRoundAlikeHalfAwayFromZero) {
  for (const NumberCase& c : std::vector<NumberCase>{
           {1.005, {101, -2}},  // 1.00499999999999989… as a binary double
           {"1.005", {101, -2}},
           {-1.005, {-101, -2}},
           {"-1.005", {-101, -2}},
           {2.675, {268, -2}},
           {0.125, {13, -2}},
           {-0.125, {-13, -2}},
           {1.0049, {100, -2}},
           {"1.0049", {100, -2}},
           {0.005, {1, -2}},       // 0.005000000000000000104…
           {0.1 + 0.2, {30, -2}},  // 0.30000000000000004
           {-0.0, {0, -2}},
           {1e-300, {0, -2}},
           {12345678901.0, {1234567890100, -2}},
       })
    EXPECT_EQ(ConvertToField(kMoney, c.input), Variant(c.stored)) << c.input.AsString();
  for (const NumberCase& c :
       std::vector<NumberCase>{{2.5, {3, 0}}, {-2.5, {-3, 0}}, {"2.5", {3, 0}}, {0.49, {0, 0}}})
    EXPECT_EQ(ConvertToField(kWhole, c.input), Variant(c.stored)) << c.input.AsString();
  EXPECT_THROW(ConvertToField(kMoney, 1e300), EDatabaseError);
}

TEST(ValueConversion, ADoubleHasOneTextThatReadsBackAsTheSameDouble) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (const auto& [value, text] : std::vector<std::pair<double, std::string>>{
           {0.1 + 0.2, "0.30000000000000004"},
           {0.1, "0.1"},
           {-1.5, "-1.5"},
           {-0.0, "-0"},
           {6.25e20, "6.25e+20"},
           {1e-7, "1e-07"},
           {0.0001, "0.0001"},
           {123456789012345.6, "123456789012345.6"},
           {1e15, "1e+15"},
           {-1.7976931348623157e308, "-1.7976931348623157e+308"},
           {5e-324, "5e-324"},
           {std::numeric_limits<double>::quiet_NaN(), "NaN"},
           {kInfinity, "Infinity"},
           {-kInfinity, "-Infinity"},
       }) {
    EXPECT_EQ(Variant(value).AsString(), text);
    const double read = Variant(text).AsFloat();
    EXPECT_EQ(Variant(read), Variant(value)) << text;
    EXPECT_EQ(std::signbit(read), std::signbit(value)) << text;
  }
}

struct FloatingCase {
  FieldDef def;
  Variant input;
  std::string stored;  // the text of the value stored; empty: refused
};

// A FLOAT field keeps a float: a number beyond its range is refused, as an integer beyond its
// column's is (it would otherwise become an infinity nobody typed), and its text is the float's
// own shortest one. The infinities and NaN are stored where they are what was given.
TEST(ValueConversion, FloatingFieldsRefuseNumbersBeyondTheirRangeAndShowTheirOwnDigits) {
  const FieldDef single = Field(ColumnKind::kSingle);
  const FieldDef dbl = Field(ColumnKind::kDouble);
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (const FloatingCase& c : std::vector<FloatingCase>{
           {single, 0.1, "0.1"},
           {single, "0.1", "0.1"},
           {single, TScaled{1, -1}, "0.1"},
           {single, int64_t{16777217}, "16777216"},
           {single, std::numeric_limits<float>::max(), "3.4028235e+38"},
           {single, "3.4028235e38", "3.4028235e+38"},
           // The largest double that still rounds to the largest float, and the first that does not.
           {single, std::nextafter(0x1.ffffffp+127, 0.0), "3.4028235e+38"},
           {single, 0x1.ffffffp+127, ""},
           {single, 1e39, ""},
           {single, -1e39, ""},
           {single, "1e39", ""},
           {single, "-3.5e38", ""},
           {single, 1e-50, "0"},  // nearer zero than the smallest float: the nearest, as when typed
           {single, kInfinity, "Infinity"},
           {single, "-Infinity", "-Infinity"},
           {single, std::numeric_limits<double>::quiet_NaN(), "NaN"},
           {dbl, "1e308", "1e+308"},
           {dbl, "1e309", ""},
           {dbl, "-1.8e308", ""},
           {dbl, -kInfinity, "-Infinity"},
           {dbl, std::numeric_limits<float>::max(), "3.4028234663852886e+38"},
       }) {
    if (c.stored.empty()) {
      EXPECT_THROW(ConvertToField(c.def, c.input), EDatabaseError) << c.input.AsString();
    } else {
      EXPECT_EQ(ConvertToField(c.def, c.input).AsString(), c.stored) << c.input.AsString();
    }
  }
  // The float a FLOAT field holds is the same value as the double it was given.
  EXPECT_EQ(ConvertToField(single, 0.5), Variant(0.5));
  EXPECT_NE(ConvertToField(single, 0.1), Variant(0.1));
}

struct DateTimeCase {
  FieldDef def;
  Variant input;
  Variant stored;  // null: refused
};

TEST(ValueConversion, DatesAndTimesAreCheckedAndReadFromIsoText) {
  const FieldDef date = Field(ColumnKind::kDate);
  const FieldDef time = Field(ColumnKind::kTime);
  const FieldDef stamp = Field(ColumnKind::kTimeStamp);
  for (const DateTimeCase& c : std::vector<DateTimeCase>{
           {date, "2024-02-29", TDate{2024, 2, 29}},
           {date, " 1858-11-17 ", TDate{1858, 11, 17}},
           {date, "2023-02-29", {}},
           {date, "2024-02-30", {}},
           {date, TDate{2023, 2, 30}, {}},
           {date, TDate{2023, 13, 1}, {}},
           {date, "2024-2-3", {}},
           {date, "yesterday", {}},
           {time, "23:59:58.1234", TTime{23, 59, 58, 1234}},
           {time, "07:05", TTime{7, 5, 0, 0}},
           {time, "12:00:00.5", TTime{12, 0, 0, 5000}},
           {time, "25:00", {}},
           {time, "12:60:00", {}},
           {time, TTime{25, 0, 0, 0}, {}},
           {time, TTime{1, 2, 3, 10000}, {}},
           {stamp, "2024-02-29 23:59:58.5", TTimeStamp{{2024, 2, 29}, {23, 59, 58, 5000}}},
           {stamp, "2024-02-29T08:00", TTimeStamp{{2024, 2, 29}, {8, 0, 0, 0}}},
           {stamp, "2024-02-29", TTimeStamp{{2024, 2, 29}, {}}},
           {stamp, "2024-02-30 08:00", {}},
           {stamp, "2024-02-29 24:00", {}},
           {stamp, TTimeStamp{{2024, 2, 29}, {24, 0, 0, 0}}, {}},
       }) {
    if (c.stored.IsNull()) {
      EXPECT_THROW(ConvertToField(c.def, c.input), EDatabaseError) << c.input.AsString();
    } else {
      EXPECT_EQ(ConvertToField(c.def, c.input), c.stored) << c.input.AsString();
    }
  }
}

}  // namespace
}  // namespace vora
