// The codes of a server error reach the caller of the dataset components beside its text, so a
// program can tell an update conflict from a duplicate key. Against the real server; the codes are
// the ones it puts in the status vector and the SQLCODE the client library derives from them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dataset/components/ClientDataSet.h"
#include "platform/dataset/components/DataSetProvider.h"
#include "platform/dataset/components/SQLDataSet.h"
#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/FirebirdSql.h"
#include "tests/native/FirebirdTestDatabase.h"

namespace vora {
namespace {

class DatabaseErrorCodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_.connection().ExecuteDirect("CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))");
    db_.connection().ExecuteDirect("INSERT INTO ITEMS VALUES (1, 'one')");
    sds_.SetSQLConnection(&db_.connection());
    dsp_.DataSet = &sds_;
    dsp_.Options = {poAllowCommandText};
    cds_.ProviderName = "provider";
    cds_.CommandText = "SELECT ID, NAME FROM ITEMS";
    cds_.Open();
  }

  // The error ApplyUpdates raises; fails the test when it raises none.
  EDatabaseError ApplyError() {
    try {
      cds_.ApplyUpdates();
    } catch (const EDatabaseError& error) {
      return error;
    }
    ADD_FAILURE() << "ApplyUpdates raised nothing";
    return EDatabaseError("none");
  }

  // What the database holds, read through a dataset of its own.
  std::string StoredRows() {
    TSQLDataSet reader;
    reader.SetSQLConnection(&db_.connection());
    reader.CommandText = "SELECT ID, NAME FROM ITEMS ORDER BY ID";
    reader.Open();
    std::string rows;
    for (; !reader.Eof(); reader.Next())
      rows += reader.FieldByName("ID").AsString() + "=" + reader.FieldByName("NAME").AsString() + ";";
    return rows;
  }

  test::FirebirdTestDatabase db_;
  TComponent owner_;
  TSQLDataSet& sds_ = owner_.Create<TSQLDataSet>("sds");
  TDataSetProvider& dsp_ = owner_.Create<TDataSetProvider>("provider");
  TClientDataSet& cds_ = owner_.Create<TClientDataSet>("cds");
};

TEST_F(DatabaseErrorCodesTest, DuplicateKeyGivesTheUniqueKeyViolationAndSqlcodeMinus803) {
  cds_.Append();
  cds_.FieldByName("ID").SetAsInteger(1);
  cds_.FieldByName("NAME").SetAsString("again");
  cds_.Post();

  const EDatabaseError error = ApplyError();
  EXPECT_EQ(error.ErrorCode(), fb::isc_unique_key_violation) << error.what();
  EXPECT_EQ(error.SqlCode(), -803);
  EXPECT_FALSE(error.HasErrorCode(fb::isc_lock_conflict));
  EXPECT_NE(std::string(error.what()).find("violation of PRIMARY or UNIQUE KEY"), std::string::npos);
  EXPECT_EQ(StoredRows(), "1=one;");
}

TEST_F(DatabaseErrorCodesTest, RowChangedByAnUncommittedTransactionGivesTheUpdateConflictAndSqlcodeMinus913) {
  // A second user has changed the row and not committed yet.
  TSQLConnection other;
  db_.Connect(other);
  other.Open();
  dsql::Transaction pending(other.Attachment());
  dsql::Statement(other.Attachment(), pending, "UPDATE ITEMS SET NAME = 'other' WHERE ID = 1").Execute();

  cds_.Edit();
  cds_.FieldByName("NAME").SetAsString("mine");
  cds_.Post();

  const EDatabaseError error = ApplyError();
  // A Firebird 3 server answers a NO WAIT writer with "deadlock", "update conflicts with concurrent
  // update", "concurrent transaction number is N".
  EXPECT_EQ(error.ErrorCode(), fb::isc_deadlock) << error.what();
  EXPECT_TRUE(error.HasErrorCode(fb::isc_update_conflict));
  EXPECT_TRUE(error.HasErrorCode(fb::isc_concurrent_transaction));
  EXPECT_FALSE(error.HasErrorCode(fb::isc_unique_key_violation));
  EXPECT_EQ(error.SqlCode(), -913);
  pending.Rollback();
  EXPECT_EQ(StoredRows(), "1=one;");
}

}  // namespace
}  // namespace vora
