// The query module of the Windows build against the real Firebird server, through a gds32.dll beside
// the program that forwards the client library's SQL calls (Wine builtin bridge to libfbclient).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "data/UOrv0002.h"
#include "platform/dataset/components/SQLConnection.h"
#include "tests/support/SysdbaPassword.h"

namespace vora {
namespace {

class QueryServerWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    connection_.Database = "127.0.0.1:/tmp/vora_query_win_" + std::to_string(GetCurrentProcessId()) + "_" +
                           std::to_string(GetTickCount64()) + ".fdb";
    connection_.UserName = "SYSDBA";
    connection_.Password = test::SysdbaPassword();
    connection_.CreateDatabase();
  }
  void TearDown() override {
    connection_.Open();
    connection_.DropDatabase();
  }
  TSQLConnection connection_;
};

TEST_F(QueryServerWindows, OpensEditsAndAppliesThroughTheClientLibrary) {
  connection_.ExecuteDirect(
      "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30), PRICE NUMERIC(15,2), "
      "MADE TIMESTAMP, NOTE BLOB SUB_TYPE TEXT)");
  connection_.ExecuteDirect("INSERT INTO ITEMS VALUES (1, 'one', 1.25, '2020-01-02 03:04:05', 'first note')");
  connection_.ExecuteDirect("INSERT INTO ITEMS VALUES (2, 'two', NULL, NULL, NULL)");
  {
    TdmlOrv0002 module;
    module.Sds->SetSQLConnection(&connection_);
    ASSERT_TRUE(module.AbrirConsulta("SELECT ID, NAME, PRICE, MADE, NOTE FROM ITEMS ORDER BY ID"));
    EXPECT_EQ(module.Cds->RecordCount(), 2);
    EXPECT_EQ(module.Cds->FieldByName("PRICE").AsString(), "1.25");
    EXPECT_EQ(module.Cds->FieldByName("MADE").AsString(), "2020-01-02 03:04:05.0000");
    EXPECT_EQ(module.Cds->FieldByName("NOTE").AsString(), "first note");
    module.Cds->Next();
    EXPECT_TRUE(module.Cds->FieldByName("PRICE").IsNull());
    module.Cds->Edit();
    module.Cds->FieldByName("NAME").SetAsString("changed");
    module.Cds->FieldByName("NOTE").SetAsString(std::string(100000, 'n'));
    module.Cds->Post();
    module.Cds->ApplyUpdates();
    ASSERT_TRUE(module.AbrirConsulta(""));
    EXPECT_EQ(module.Cds->RecNo(), 2);
    EXPECT_EQ(module.Cds->FieldByName("NAME").AsString(), "changed");
    EXPECT_EQ(module.Cds->FieldByName("NOTE").AsString(), std::string(100000, 'n'));
  }
  EXPECT_EQ(connection_.ExecuteDirect("UPDATE ITEMS SET NAME = NAME WHERE NAME = 'changed'"), 1);
}

// The connection takes the system's ANSI code page as its character set, so texts of the program's
// own bytes reach columns of any character set as the same characters and come back unchanged.
TEST_F(QueryServerWindows, TextRoundTripsThroughColumnsOfEveryCharacterSet) {
  ASSERT_EQ(GetACP(), 1252u) << "this prefix's ANSI code page";
  EXPECT_EQ(connection_.CharacterSet, "WIN1252");
  connection_.ExecuteDirect(
      "CREATE TABLE TEXTS (ID INTEGER NOT NULL PRIMARY KEY, U VARCHAR(20) CHARACTER SET UTF8, "
      "W VARCHAR(20) CHARACTER SET WIN1252, L VARCHAR(20) CHARACTER SET ISO8859_1, "
      "N VARCHAR(20) CHARACTER SET NONE, C CHAR(20) CHARACTER SET UTF8)");
  connection_.ExecuteDirect("INSERT INTO TEXTS (ID) VALUES (1)");
  const std::string text = "A\xE7\xE3o, p\xE3o e caf\xE9";  // "Ação, pão e café" in code page 1252
  {
    TdmlOrv0002 module;
    module.Sds->SetSQLConnection(&connection_);
    ASSERT_TRUE(module.AbrirConsulta("SELECT ID, U, W, L, N, C FROM TEXTS"));
    module.Cds->Edit();
    for (const char* column : {"U", "W", "L", "N", "C"}) module.Cds->FieldByName(column).SetAsString(text);
    module.Cds->Post();
    module.Cds->ApplyUpdates();
    ASSERT_TRUE(module.AbrirConsulta(""));
    for (const char* column : {"U", "W", "L", "N"})
      EXPECT_EQ(module.Cds->FieldByName(column).AsString(), text) << column;
    EXPECT_EQ(module.Cds->FieldByName("C").Size(), 20);
    EXPECT_EQ(module.Cds->FieldByName("C").AsString(), text + std::string(4, ' '));
  }
  // What the columns hold, as bytes: UTF-8 in the UTF8 ones, the code page's bytes in the others.
  const std::string utf8 = "x'41C3A7C3A36F2C2070C3A36F206520636166C3A9'";
  const std::string latin = "x'41E7E36F2C2070E36F206520636166E9'";
  EXPECT_EQ(connection_.ExecuteDirect(
                "UPDATE TEXTS SET ID = 1 WHERE CAST(U AS VARCHAR(80) CHARACTER SET OCTETS) = " + utf8 +
                " AND CAST(W AS VARCHAR(80) CHARACTER SET OCTETS) = " + latin +
                " AND CAST(L AS VARCHAR(80) CHARACTER SET OCTETS) = " + latin +
                " AND CAST(N AS VARCHAR(80) CHARACTER SET OCTETS) = " + latin +
                " AND CAST(TRIM(C) AS VARCHAR(80) CHARACTER SET OCTETS) = " + utf8),
            1);
}

}  // namespace
}  // namespace vora
