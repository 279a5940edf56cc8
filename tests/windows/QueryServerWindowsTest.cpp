// The query module of the Windows build against the real Firebird server, through a gds32.dll beside
// the program that forwards the client library's SQL calls (Wine builtin bridge to libfbclient).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "data/UOrv0002.h"
#include "platform/dataset/SQLConnection.h"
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

}  // namespace
}  // namespace vora
