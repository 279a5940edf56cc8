// Fields from column descriptions that the test server cannot give: a type of a newer server, and
// texts in multi-byte character sets. The descriptions are doubles of the server's, made here.
#include <gtest/gtest.h>

#include <string>

#include "platform/dataset/query_text/ColumnDescription.h"

namespace vora {
namespace {

dsql::SqlDescription Described(int16_t type, int16_t length, int16_t subtype) {
  return {.type = type,
          .nullable = true,
          .subtype = subtype,
          .length = static_cast<unsigned short>(length),
          .name = "AMOUNT",
          .relation = "LEDGER",
          .alias = {}};
}

TEST(ColumnDescriptionDouble, TypeOfANewerServerGivesAReadOnlyUnknownFieldWithANote) {
  const FieldDef def = DescribeColumn(Described(32752, 16, 0));  // INT128 of Firebird 4
  EXPECT_EQ(def.type(), TFieldType::ftUnknown);
  EXPECT_TRUE(def.read_only);
  EXPECT_EQ(def.note, "Column AMOUNT is of data type 32752, which cannot be shown: it reads as NULL");
  EXPECT_EQ(def.origin_table, "LEDGER");
}

TEST(ColumnDescriptionDouble, TextSizesCountCharactersOfTheDescribedCharacterSet) {
  struct Case {
    int16_t type;
    int16_t bytes;
    int16_t character_set;
    int characters;
  };
  for (const Case& c : {Case{fb::SQL_TEXT, 20, 4, 5},      // UTF8 on a UTF8 connection
                        Case{fb::SQL_VARYING, 30, 3, 10},  // UNICODE_FSS
                        Case{fb::SQL_VARYING, 10, 5, 5},   // SJIS_0208
                        Case{fb::SQL_TEXT, 7, 53, 7},      // WIN1252
                        Case{fb::SQL_TEXT, 7, 0, 7}}) {    // NONE
    EXPECT_EQ(DescribeColumn(Described(c.type, c.bytes, c.character_set)).size, c.characters)
        << "character set " << c.character_set;
  }
}

}  // namespace
}  // namespace vora
