// Values at the edges of their types, read through the query module and written back, on the script
// database of tests/native/data/edits-database.sql: what a field prints, or holds as a number, is
// taken back as the same value, and an edit that changes nothing is no change. What the database
// holds is read back through a plain SQL dataset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/UOrv0002.h"
#include "platform/dataset/values/FloatingText.h"
#include "platform/dataset/components/SQLDataSet.h"
#include "platform/firebird/DatabaseError.h"
#include "tests/native/EditsDatabaseTest.h"
#include "tests/native/VariantPrinting.h"

namespace vora {
namespace {

class ValueRoundTripTest : public test::EditsDatabaseTest {
 protected:
  TClientDataSet& Cds() { return *module_->Cds; }
};

constexpr char kExtremes[] = "SELECT ID, S, I, B, N4, N9, N18 FROM EXTREMES ORDER BY ID";
const std::vector<std::string> kSmallest = {"-32768",  "-2147483648",  "-9223372036854775808",
                                            "-327.68", "-2147483.648", "-922337203685477.5808"};
const std::vector<std::string> kLargest = {"32767",  "2147483647",  "9223372036854775807",
                                           "327.67", "2147483.647", "922337203685477.5807"};

std::string Row(int id, const std::vector<std::string>& values) {
  std::string row = std::to_string(id);
  for (const std::string& value : values) row += "|" + value;
  return row;
}

TEST_F(ValueRoundTripTest, SmallestAndLargestOfEveryIntegerAndScaledTypeWriteBackAsTheyRead) {
  ASSERT_TRUE(module_->AbrirConsulta(kExtremes));
  const std::vector<std::vector<std::string>> read = {kSmallest, kLargest};
  for (const std::vector<std::string>& expected : read) {
    Cds().Edit();
    for (int f = 1; f < Cds().FieldCount(); ++f) {
      TField& field = Cds().Fields(f);
      const std::string text = field.AsString();
      EXPECT_EQ(text, expected[static_cast<size_t>(f - 1)]);
      const Variant number = field.Value();
      field.SetAsString(text);
      EXPECT_EQ(field.Value(), number) << field.FieldName();
      field.SetValue(number);
      EXPECT_EQ(field.AsString(), text) << field.FieldName();
    }
    Cds().Post();
    EXPECT_EQ(Cds().ChangeCount(), 0);
    Cds().Next();
  }
  // Each row takes the other's values as text, and the server stores them.
  for (const std::vector<std::string>& values : {kSmallest, kLargest}) {
    Cds().Edit();
    for (int f = 1; f < Cds().FieldCount(); ++f)
      Cds().Fields(f).SetAsString(values[static_cast<size_t>(f - 1)]);
    Cds().Post();
    Cds().Prior();
  }
  Cds().ApplyUpdates();
  EXPECT_EQ(test::ReadRows(db_.connection(), kExtremes),
            (std::vector<std::string>{Row(1, kLargest), Row(2, kSmallest)}));
}

TEST_F(ValueRoundTripTest, OneBeyondTheSmallestOrTheLargestIsRefused) {
  ASSERT_TRUE(module_->AbrirConsulta(kExtremes));
  Cds().Edit();
  for (const auto& [field, text] : std::vector<std::pair<const char*, const char*>>{
           {"S", "-32769"},
           {"I", "2147483648"},
           {"B", "-9223372036854775809"},
           {"B", "9223372036854775808"},
           {"N4", "327.68"},
           {"N18", "-922337203685477.5809"},
           {"N18", "-922337203685477.58085"},  // rounds away from zero, past the smallest
       })
    EXPECT_THROW(Cds().FieldByName(field).SetAsString(text), EDatabaseError) << field << " " << text;
  Cds().Post();
  EXPECT_EQ(Cds().ChangeCount(), 0);
}

// Stores floating values through the client library's own calls: NaN and the infinities have no
// literal in SQL.
void StoreFloats(TSQLConnection& connection, int id, double d, float f) {
  dsql::Attachment& attachment = connection.Attachment();
  dsql::Transaction transaction(attachment);
  dsql::Statement insert(attachment, transaction, "INSERT INTO EXTREMES (ID, D, F) VALUES (?, ?, ?)");
  dsql::Descriptor& parameters = insert.parameters();
  const int32_t key = id;
  std::memcpy(parameters.var(0).sqldata, &key, sizeof key);
  std::memcpy(parameters.var(1).sqldata, &d, sizeof d);
  std::memcpy(parameters.var(2).sqldata, &f, sizeof f);
  for (int i = 0; i < 3; ++i) *parameters.var(i).sqlind = 0;
  insert.Execute();
  transaction.Commit();
}

TEST_F(ValueRoundTripTest, NaNInfinitiesAndSignedZerosAreUnchangedByAnEditThatKeepsThem) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  StoreFloats(db_.connection(), 3, kNaN, std::numeric_limits<float>::quiet_NaN());
  StoreFloats(db_.connection(), 4, kInfinity, -std::numeric_limits<float>::infinity());
  StoreFloats(db_.connection(), 5, -0.0, -0.0f);
  ASSERT_TRUE(module_->AbrirConsulta("SELECT ID, D, F FROM EXTREMES WHERE ID >= 3 ORDER BY ID"));
  EXPECT_TRUE(std::isnan(Cds().FieldByName("D").AsFloat()));
  for (; !Cds().Eof(); Cds().Next()) {
    Cds().Edit();
    Cds().Post();
    Cds().Edit();
    for (const char* name : {"D", "F"}) {
      TField& field = Cds().FieldByName(name);
      field.SetAsString(field.AsString());
      field.SetValue(field.Value());
    }
    Cds().Post();
    Cds().Edit();
    if (std::signbit(Cds().FieldByName("D").AsFloat())) Cds().FieldByName("D").SetValue(0.0);
    Cds().Post();
    EXPECT_EQ(Cds().ChangeCount(), 0) << Cds().FieldByName("ID").AsInteger();
  }
  // In a join, the other instance's unchanged NaN is no change of it: the edit of this instance's
  // column is applied.
  ASSERT_TRUE(module_->AbrirConsulta(
      "SELECT a.ID, a.S, b.D, b.F FROM EXTREMES a JOIN EXTREMES b ON b.ID = 3 WHERE a.ID = 1"));
  Cds().Edit();
  Cds().FieldByName("S").SetAsInteger(5);
  Cds().Post();
  Cds().ApplyUpdates();
  EXPECT_EQ(test::ReadRows(db_.connection(), "SELECT S FROM EXTREMES WHERE ID = 1"),
            std::vector<std::string>{"5"});
}

// A number beyond a FLOAT column's range, typed or given as a number, is refused when it is set; no
// infinity reaches the database.
TEST_F(ValueRoundTripTest, NumbersBeyondAFloatColumnsRangeAreRefusedAndTheColumnKeepsItsValue) {
  ASSERT_TRUE(module_->AbrirConsulta("SELECT ID, F FROM EXTREMES WHERE ID = 2"));
  TField& f = Cds().FieldByName("F");
  EXPECT_EQ(f.AsString(), "3.4028235e+38");  // the largest float, in its own shortest digits
  Cds().Edit();
  EXPECT_THROW(f.SetAsString("1e39"), EDatabaseError);
  EXPECT_THROW(f.SetAsString("-3.5e38"), EDatabaseError);
  EXPECT_THROW(f.SetAsFloat(1e39), EDatabaseError);
  Cds().Post();
  EXPECT_EQ(Cds().ChangeCount(), 0);
  Cds().ApplyUpdates();
  EXPECT_EQ(test::ReadRows(db_.connection(), "SELECT F FROM EXTREMES WHERE ID = 2"),
            std::vector<std::string>{"3.4028235e+38"});
}

// Doubles and floats across their ranges, typed as the text they show, are what the database holds
// afterwards, bit for bit, read back through a dataset of its own.
TEST_F(ValueRoundTripTest, DoublesAndFloatsTypedAsTheirTextAreStoredAsTheSameValues) {
  std::vector<double> doubles;
  std::vector<float> floats;
  for (int power = -1074; power <= 1023; power += 7) {
    const double d = std::ldexp(1.0, power);
    doubles.insert(doubles.end(), {d, std::nextafter(d, 0.0), -std::nextafter(d, HUGE_VAL)});
  }
  for (int power = -149; power <= 127; power += 2) {
    const float f = std::ldexp(1.0f, power);
    floats.insert(floats.end(), {f, std::nextafter(f, 0.0f), -std::nextafter(f, HUGE_VALF)});
  }
  std::mt19937_64 random(3050);
  while (doubles.size() < 500) {
    const uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) doubles.push_back(d);
  }
  while (floats.size() < doubles.size()) {
    const auto bits = static_cast<uint32_t>(random());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) floats.push_back(f);
  }
  floats.resize(doubles.size());
  ASSERT_TRUE(module_->AbrirConsulta("SELECT ID, D, F FROM EXTREMES"));
  for (size_t i = 0; i < doubles.size(); ++i) {
    Cds().Append();
    Cds().FieldByName("ID").SetAsInteger(static_cast<int64_t>(i) + 100);
    Cds().FieldByName("D").SetAsString(DoubleText(doubles[i]));
    Cds().FieldByName("F").SetAsString(SingleText(floats[i]));
    Cds().Post();
  }
  Cds().ApplyUpdates();

  TSQLDataSet stored;
  stored.SetSQLConnection(&db_.connection());
  stored.CommandText = "SELECT D, F FROM EXTREMES WHERE ID >= 100 ORDER BY ID";
  stored.Open();
  for (size_t i = 0; i < doubles.size(); ++i, stored.Next()) {
    ASSERT_FALSE(stored.Eof());
    const double d = stored.Fields(0).AsFloat();
    const auto f = static_cast<float>(stored.Fields(1).AsFloat());
    EXPECT_EQ(std::memcmp(&d, &doubles[i], sizeof d), 0)
        << DoubleText(doubles[i]) << " came back as " << DoubleText(d);
    EXPECT_EQ(std::memcmp(&f, &floats[i], sizeof f), 0)
        << SingleText(floats[i]) << " came back as " << SingleText(f);
  }
  EXPECT_TRUE(stored.Eof());
}

TEST_F(ValueRoundTripTest, CharOfAConnectionInUtf8ReadsAsItsCharactersPaddedToItsSize) {
  db_.connection().ExecuteDirect("UPDATE ITEMS SET CODE = _UTF8 x'61C3A7C3A36F' WHERE ID = 2");  // "ação"
  TSQLConnection utf8;
  db_.Connect(utf8);
  utf8.CharacterSet = "UTF8";
  module_->Sds->SetSQLConnection(&utf8);
  ASSERT_TRUE(module_->AbrirConsulta("SELECT ID, CODE FROM ITEMS ORDER BY ID"));
  TField& code = Cds().FieldByName("CODE");
  EXPECT_EQ(code.Size(), 4);
  EXPECT_EQ(code.AsString(), "ab  ");
  Cds().Next();
  EXPECT_EQ(code.AsString(), "a\xC3\xA7\xC3\xA3o");
  Cds().Edit();
  code.SetAsString(code.AsString());
  Cds().Post();
  EXPECT_EQ(Cds().ChangeCount(), 0);
  Cds().First();
  Cds().Edit();
  code.SetAsString("\xC3\xA9");  // "é"
  Cds().Post();
  Cds().ApplyUpdates();
  EXPECT_EQ(test::ReadRows(utf8, "SELECT TRIM(CODE), CHAR_LENGTH(CODE) FROM ITEMS ORDER BY ID"),
            (std::vector<std::string>{"\xC3\xA9|4", "a\xC3\xA7\xC3\xA3o|4"}));
}

}  // namespace
}  // namespace vora
