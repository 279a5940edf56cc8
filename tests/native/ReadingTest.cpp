// What a read through the query module sees and leaves behind, on the script database of
// tests/native/data/edits-database.sql: reads change nothing, every column type opens, texts come
// in the program's character set with sizes in characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/UOrv0002.h"
#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/FirebirdArray.h"
#include "tests/native/EditsDatabaseTest.h"
#include "tests/support/SysdbaPassword.h"

namespace vora {
namespace {

class ReadingTest : public test::EditsDatabaseTest {
 protected:
  TField& Field(const std::string& name) { return module_->Cds->FieldByName(name); }
};

TEST_F(ReadingTest, QueryRunsInAReadOnlyReadCommittedTransaction) {
  ASSERT_TRUE(module_->AbrirConsulta(
      "SELECT MON$READ_ONLY, MON$ISOLATION_MODE FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = "
      "CURRENT_TRANSACTION"));
  EXPECT_EQ(Field("MON$READ_ONLY").AsInteger(), 1);
  EXPECT_EQ(Field("MON$ISOLATION_MODE").AsInteger(), 2);  // read committed, newest committed versions
}

TEST_F(ReadingTest, SelectableProcedureThatWritesAndFailsMidwayLeavesNothing) {
  EXPECT_THROW(module_->AbrirConsulta("SELECT N FROM LOGGED_ROWS"), EDatabaseError);
  EXPECT_FALSE(module_->Cds->Active());
  EXPECT_FALSE(module_->Sds->Active());
  EXPECT_EQ(test::ReadRows(db_.connection(), "SELECT COUNT(*) FROM AUDIT_LOG"),
            std::vector<std::string>{"0"});
}

// Stores an array value through the client library's own call, which the dataset layer never
// makes: arrays have no literal in SQL.
void StoreArray(TSQLConnection& connection, const std::string& column, int emp_no,
                const std::vector<char>& slice) {
  using PutSlice = fb::ISC_STATUS VORA_FB_CALL(fb::ISC_STATUS*, fb::Handle*, fb::Handle*, fb::ISC_QUAD*,
                                               const fb::ISC_ARRAY_DESC*, void*, fb::ISC_LONG*);
  auto* put_slice = ProcessClientLibrary().Bind<PutSlice>("isc_array_put_slice");
  dsql::Attachment& attachment = connection.Attachment();
  dsql::Transaction transaction(attachment);
  const dsql::ArrayColumn array(connection.ArrayApi(), attachment, transaction, "EMP", column);
  ASSERT_EQ(slice.size(), array.element_size() * static_cast<size_t>(array.element_count()));
  fb::ISC_QUAD id{};
  std::vector<char> bytes = slice;
  fb::ISC_LONG length = static_cast<fb::ISC_LONG>(bytes.size());
  fb::StatusVector status{};
  put_slice(status, attachment.handle(), transaction.handle(), &id, &array.description(), bytes.data(),
            &length);
  attachment.api().Check(status);
  dsql::Statement update(attachment, transaction,
                         "UPDATE EMP SET " + column + " = ? WHERE EMP_NO = " + std::to_string(emp_no));
  std::memcpy(update.parameters().var(0).sqldata, &id, sizeof id);
  *update.parameters().var(0).sqlind = 0;
  update.Execute();
  transaction.Commit();
}

template <typename T>
void Append(std::vector<char>& out, T value) {
  const char* p = reinterpret_cast<const char*>(&value);
  out.insert(out.end(), p, p + sizeof value);
}

// A VARCHAR element of a slice: NUL-terminated in its length + 2 bytes.
void AppendVarying(std::vector<char>& out, const std::string& text, size_t length) {
  std::string padded = text;
  padded.resize(length + 2, '\0');
  out.insert(out.end(), padded.begin(), padded.end());
}

TEST_F(ReadingTest, EveryColumnTypeOpensArraysShowTheirElementsAndStayReadOnly) {
  std::vector<char> scores, grid, tags;
  for (const int32_t v : {7, -8, 9}) Append(scores, v);
  for (const int32_t v : {15, 20, -35, 40}) Append(grid, v);  // NUMERIC(5,1): tenths
  AppendVarying(tags, "alpha", 8);
  AppendVarying(tags, "abcdefgh", 8);
  StoreArray(db_.connection(), "SCORES", 1, scores);
  StoreArray(db_.connection(), "GRID", 1, grid);
  StoreArray(db_.connection(), "TAGS", 1, tags);
  // The server's own reading of the elements.
  ASSERT_EQ(test::ReadRows(db_.connection(),
                           "SELECT SCORES[2], GRID[2, 0], TAGS[1], TAGS[2] FROM EMP WHERE EMP_NO = 1"),
            std::vector<std::string>{"-8|-3.5|alpha|abcdefgh"});

  ASSERT_TRUE(module_->AbrirConsulta("SELECT * FROM EMP ORDER BY EMP_NO"));
  EXPECT_EQ(Field("SCORES").DataType(), TFieldType::ftArray);
  EXPECT_EQ(Field("SCORES").AsString(), "{7, -8, 9}");
  EXPECT_EQ(Field("GRID").AsString(), "{{1.5, 2.0}, {-3.5, 4.0}}");
  EXPECT_EQ(Field("TAGS").AsString(), "{alpha, abcdefgh}");
  EXPECT_EQ(Field("FULL_NAME").AsString(), "Ana Lima");
  EXPECT_EQ(Field("NOTE").DataType(), TFieldType::ftMemo);
  EXPECT_EQ(Field("NOTE").AsString(), "first note");
  EXPECT_EQ(Field("PHOTO").DataType(), TFieldType::ftBlob);
  EXPECT_EQ(Field("PHOTO").AsString(), std::string("\0\xff\x10", 3));
  EXPECT_EQ(Field("RAW").DataType(), TFieldType::ftBlob);  // a sub-type of the database's own
  EXPECT_EQ(Field("RAW").AsString(), std::string("\x01\x02", 2));
  module_->Cds->Next();
  EXPECT_TRUE(Field("SCORES").IsNull());

  module_->Cds->Edit();
  try {
    Field("SCORES").SetAsString("{1, 2, 3}");
    ADD_FAILURE() << "array changed";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(), "Field 'SCORES' cannot be modified");
  }
}

TEST_F(ReadingTest, BooleanReadsAndWritesAsATruthValue) {
  db_.connection().ExecuteDirect("CREATE TABLE FLAGS (ID INTEGER NOT NULL PRIMARY KEY, B BOOLEAN)");
  db_.connection().ExecuteDirect("INSERT INTO FLAGS VALUES (1, TRUE)");
  db_.connection().ExecuteDirect("INSERT INTO FLAGS VALUES (2, FALSE)");
  db_.connection().ExecuteDirect("INSERT INTO FLAGS VALUES (3, NULL)");
  ASSERT_TRUE(module_->AbrirConsulta("SELECT ID, B FROM FLAGS ORDER BY ID"));
  EXPECT_EQ(Field("B").DataType(), TFieldType::ftBoolean);
  EXPECT_EQ(Field("B").Value(), Variant(true));
  module_->Cds->Edit();
  Field("B").SetValue(false);
  module_->Cds->Next();
  EXPECT_EQ(Field("B").Value(), Variant(false));
  module_->Cds->Edit();
  Field("B").SetAsString("true");
  module_->Cds->Next();
  EXPECT_TRUE(Field("B").IsNull());
  module_->Cds->ApplyUpdates();
  EXPECT_EQ(
      test::ReadRows(db_.connection(),
                     "SELECT ID, CASE WHEN B THEN 'yes' WHEN NOT B THEN 'not' END FROM FLAGS ORDER BY ID"),
      (std::vector<std::string>{"1|not", "2|yes", "3|null"}));
}

TEST_F(ReadingTest, TextsComeInTheProgramsCharacterSetWithSizesInCharacters) {
  db_.connection().ExecuteDirect(
      "CREATE TABLE TEXTS (ID INTEGER NOT NULL PRIMARY KEY, U CHAR(5) CHARACTER SET UTF8, "
      "V VARCHAR(10) CHARACTER SET UTF8, I VARCHAR(10) CHARACTER SET ISO8859_1)");
  db_.connection().ExecuteDirect("INSERT INTO TEXTS VALUES (1, _UTF8 x'C3A7', _UTF8 x'41C3A7C3A36F', NULL)");
  ASSERT_EQ(module_->Sds->SQLConnection()->CharacterSet, "WIN1252");  // the native builds' setting
  ASSERT_TRUE(module_->AbrirConsulta("SELECT ID, U, V, I FROM TEXTS"));
  EXPECT_EQ(Field("U").Size(), 5);
  EXPECT_EQ(Field("V").Size(), 10);
  EXPECT_EQ(Field("U").AsString(), "\xE7    ");    // "ç" in WIN1252, padded to five characters
  EXPECT_EQ(Field("V").AsString(), "A\xE7\xE3o");  // "Ação" in WIN1252
  module_->Cds->Edit();
  Field("V").SetAsString("P\xE3o");   // "Pão" in WIN1252
  Field("I").SetAsString("caf\xE9");  // "café"
  module_->Cds->Post();
  module_->Cds->ApplyUpdates();
  // What the columns hold, as bytes: UTF-8 in the UTF8 column, Latin-1 in the other.
  EXPECT_EQ(test::ReadRows(db_.connection(),
                           "SELECT CAST(V AS VARCHAR(40) CHARACTER SET OCTETS) = x'50C3A36F', "
                           "CAST(I AS VARCHAR(40) CHARACTER SET OCTETS) = x'636166E9' FROM TEXTS"),
            std::vector<std::string>{"True|True"});
}

TEST_F(ReadingTest, EachColumnKnowsItsTableInstanceAlsoInALongSelectList) {
  // 900 columns from an instance with a 31-character alias: the server answers in several pages.
  const std::string alias = "A_TABLE_INSTANCE_OF_31_CHARACTE";
  std::string sql = "SELECT ";
  for (int i = 0; i < 900; ++i) sql += (i ? ", " : "") + alias + ".EMP_NO AS N" + std::to_string(i);
  sql += ", b.FIRST_NAME FROM EMP " + alias + " JOIN EMP b ON b.EMP_NO = " + alias + ".EMP_NO";
  TSQLDataSet& sds = *module_->Sds;
  sds.CommandText = sql;
  sds.Open();
  ASSERT_EQ(sds.FieldCount(), 901);
  for (int i = 0; i < 900; ++i) ASSERT_EQ(sds.Fields(i).Def().origin_alias, alias) << i;
  EXPECT_EQ(sds.Fields(900).Def().origin_alias, "B");
  EXPECT_EQ(sds.Fields(900).Def().origin_table, "EMP");
}

// Both datasets hold the one description of each field, made from the statement and the query's
// text: they say alike whether and why a change of a field cannot be written, also where the
// server names a table column for a value that is none of the row's.
TEST_F(ReadingTest, BothDatasetsTellAlikeWhetherAndWhyAFieldCannotBeWritten) {
  constexpr char kQuery[] =
      "SELECT e.EMP_NO, e.FULL_NAME, e.SALARY * 2 AS DOUBLED, "
      "(SELECT b.FIRST_NAME FROM EMP b WHERE b.EMP_NO = e.BOSS_NO) AS BOSS, e.SCORES FROM EMP e";
  ASSERT_TRUE(module_->AbrirConsulta(kQuery));
  TSQLDataSet& sds = *module_->Sds;
  sds.Open();  // the provider closed it after the rows were handed over; it runs the same text
  for (const char* name : {"EMP_NO", "FULL_NAME", "DOUBLED", "BOSS", "SCORES"}) {
    const FieldDef& sql = sds.FieldByName(name).Def();
    const FieldDef& client = module_->Cds->FieldByName(name).Def();
    EXPECT_EQ(sql.unwritable, client.unwritable) << name;
    EXPECT_EQ(sql.read_only, client.read_only) << name;
    EXPECT_EQ(sql.origin_table + "." + sql.origin_column + " " + sql.origin_alias,
              client.origin_table + "." + client.origin_column + " " + client.origin_alias)
        << name;
  }
  const FieldDef& boss = sds.FieldByName("BOSS").Def();
  EXPECT_EQ(boss.origin_table, "EMP");  // the column the sub-select reads
  EXPECT_EQ(boss.unwritable, "it is an expression or a sub-select, not a plain column");
  EXPECT_EQ(sds.FieldByName("DOUBLED").Def().unwritable, boss.unwritable);
  EXPECT_EQ(sds.FieldByName("FULL_NAME").Def().unwritable, "");  // the table's catalogue refuses it
  EXPECT_TRUE(sds.FieldByName("SCORES").Def().read_only);
}

TEST(ReadingDialect1, NumericStoredAsDoubleOpensWithItsValue) {
  // A dialect 1 database, made by isql-fb, as older applications have them.
  std::random_device random;
  const std::string path = "/tmp/vora_dialect1_" + std::to_string(random()) + ".fdb";
  const std::string script = path + ".sql";
  {
    std::ofstream sql(script);
    sql << "SET SQL DIALECT 1;\nCREATE DATABASE '127.0.0.1:" << path << "' USER 'SYSDBA' PASSWORD '"
        << test::SysdbaPassword() << "';\n"
        << "CREATE TABLE PRICES (ID INTEGER NOT NULL PRIMARY KEY, PRICE NUMERIC(15,2), MADE DATE);\n"
        << "INSERT INTO PRICES VALUES (1, 12.35, '2020-01-02 03:04:05');\nCOMMIT;\n";
  }
  ASSERT_EQ(std::system(("isql-fb -q -i " + script + " >/dev/null").c_str()), 0);
  std::remove(script.c_str());
  TSQLConnection connection;
  connection.Database = "127.0.0.1:" + path;
  connection.UserName = "SYSDBA";
  connection.Password = test::SysdbaPassword();
  {
    TdmlOrv0002 module;
    module.Sds->SetSQLConnection(&connection);
    ASSERT_TRUE(module.AbrirConsulta("SELECT ID, PRICE, MADE FROM PRICES"));
    EXPECT_EQ(module.Cds->FieldByName("PRICE").DataType(), TFieldType::ftFloat);
    EXPECT_DOUBLE_EQ(module.Cds->FieldByName("PRICE").AsFloat(), 12.35);
    EXPECT_EQ(module.Cds->FieldByName("MADE").AsString(), "2020-01-02 03:04:05.0000");  // DATE of dialect 1
  }
  connection.DropDatabase();
}

}  // namespace
}  // namespace vora
