// The query module against a real Firebird database that each test creates.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/UOrv0002.h"
#include "platform/dataset/components/SQLDataSet.h"
#include "platform/firebird/DatabaseError.h"
#include "tests/native/FirebirdTestDatabase.h"

namespace vora {
namespace {

// The sort by ID makes the fetch order predictable: with the five seeded rows, position n holds ID
// n. The tests that move to a row and reopen rely on that.
constexpr char kItems[] = "SELECT ID, NAME, PRICE FROM ITEMS ORDER BY ID";

// Gives each test its own database with five items and a module already connected to it, but with
// no query opened yet.
class QueryModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TSQLConnection& c = db_.connection();
    c.ExecuteDirect(
        "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30) NOT NULL, PRICE "
        "NUMERIC(15,2))");
    // Seeds IDs 1 to 5. For id 3 the statement inserts (3, 'item 3', 3.50), so the expected names
    // and prices follow from the ID.
    for (int id = 1; id <= 5; ++id)
      c.ExecuteDirect("INSERT INTO ITEMS VALUES (" + std::to_string(id) + ", 'item " + std::to_string(id) +
                      "', " + std::to_string(id) + ".50)");
    module_ = std::make_unique<TdmlOrv0002>();
    module_->Sds->SetSQLConnection(&c);
  }

  int CurrentId() const { return static_cast<int>(module_->Cds->FieldByName("ID").AsInteger()); }
  // Scans from the first row and returns with the cursor on the match. If no row matches, FAIL
  // ends this helper but not the calling test, which goes on with the cursor past the last row.
  void GoToId(int id) {
    for (module_->Cds->First(); !module_->Cds->Eof(); module_->Cds->Next())
      if (CurrentId() == id) return;
    FAIL() << "no row " << id;
  }

  test::FirebirdTestDatabase db_;
  // Declared after db_ and so destroyed before it: the module's dataset holds a pointer to the
  // connection that db_ provides.
  std::unique_ptr<TdmlOrv0002> module_;
};

// RTLD_NOLOAD yields a handle only if the library is already in the process, so asking does not
// load it. A successful dlopen still adds a reference, which dlclose gives back.
bool ClientLibraryLoaded() {
  void* handle = dlopen(kClientLibraryFile, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

// Written with TEST rather than the fixture, so no test database is created before the library is
// checked.
TEST(QueryModuleCreation, FreshModuleHasItsComponentsClosedWithoutConnectionAndLoadsNothing) {
  // A library loaded by an earlier test would make the check below fail whatever the module does,
  // so the test is skipped in that case.
  if (ClientLibraryLoaded())
    GTEST_SKIP() << "the client library was loaded by an earlier test in this process";
  TdmlOrv0002 module;
  EXPECT_FALSE(ClientLibraryLoaded());

  ASSERT_EQ(module.ComponentCount(), 4);
  const std::vector<std::string> order = {"Cds", "Dsp", "Dsr", "Sds"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(module.Components(i).Name(), order[static_cast<size_t>(i)]);
  EXPECT_EQ(module.Cds->ProviderName, "Dsp");
  // ProviderName is plain text, so this also checks that looking the name up in the module leads
  // to the provider itself.
  EXPECT_EQ(module.FindComponent(module.Cds->ProviderName), module.Dsp);
  EXPECT_EQ(module.Dsp->DataSet, module.Sds);
  EXPECT_EQ(module.Dsp->Options, (TProviderOptions{poAllowMultiRecordUpdates, poAllowCommandText}));
  EXPECT_EQ(module.Dsp->UpdateMode, upWhereKeyOnly);
  EXPECT_EQ(module.Dsr->DataSet, module.Cds);
  EXPECT_EQ(module.Sds->MaxBlobSize, -1);
  EXPECT_EQ(module.Sds->SQLConnection(), nullptr);
  EXPECT_FALSE(module.Cds->Active());
  EXPECT_FALSE(module.Sds->Active());
  EXPECT_EQ(module.Cds->CommandText, "");
  EXPECT_EQ(module.Sds->CommandText, "");

  // With no earlier query there is nothing to rerun: the call returns false instead of raising the
  // missing-connection error, and the client library stays unloaded.
  EXPECT_FALSE(module.AbrirConsulta(""));
  EXPECT_FALSE(module.Cds->Active());
  EXPECT_FALSE(module.Sds->Active());
  EXPECT_FALSE(ClientLibraryLoaded());
}

TEST(QueryModuleCreation, WithoutConnectionAnyQueryFailsWithThePlatformMessageAndBothStayClosed) {
  TdmlOrv0002 module;
  try {
    module.AbrirConsulta("SELECT 1 FROM RDB$DATABASE");
    FAIL() << "no error";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(), "SQLConnection property required for this operation");
  }
  EXPECT_FALSE(module.Cds->Active());
  EXPECT_FALSE(module.Sds->Active());
  // The command text is assigned before the open is attempted, so it survives the failure.
  EXPECT_EQ(module.Cds->CommandText, "SELECT 1 FROM RDB$DATABASE");
}

TEST_F(QueryModuleTest, BlankTextBecomesTheCommandTextAndOpensNothing) {
  // Opens a real query first, so the closed state checked below is the result of the blank text
  // and not just the initial state.
  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  // Control characters count as blank too, not just spaces, tabs and line ends.
  const std::string blank = " \t\r\n\x01 ";
  EXPECT_FALSE(module_->AbrirConsulta(blank));
  EXPECT_EQ(module_->Cds->CommandText, blank);
  EXPECT_FALSE(module_->Cds->Active());
  EXPECT_FALSE(module_->Sds->Active());
  // An empty argument reruns the stored command text, which is now the blank one, so again nothing
  // opens.
  EXPECT_FALSE(module_->AbrirConsulta(""));
  EXPECT_FALSE(module_->Cds->Active());
}

TEST_F(QueryModuleTest, BlankTextAfterApplyingClosesSdsAndEndsItsTransaction) {
  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  module_->Cds->Edit();
  module_->Cds->FieldByName("NAME").SetAsString("applied");
  module_->Cds->Post();
  module_->Cds->ApplyUpdates();
  ASSERT_TRUE(module_->Sds->Active());  // opened before the changes were sent
  // The attachment number of the module's own connection lets the count below leave out the
  // observer's transaction.
  const std::string attachment =
      test::ReadRows(db_.connection(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE")[0];
  const std::string transactions =
      "SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = " + attachment;
  // A second connection does the counting, because a query on the module's connection would run in
  // a transaction of the attachment being counted.
  TSQLConnection observer;
  db_.Connect(observer);
  ASSERT_EQ(test::ReadRows(observer, transactions), std::vector<std::string>{"1"});  // Sds's read
  // Monitoring tables keep one snapshot for the length of a transaction. Closing here makes the
  // later count see the state after the blank call.
  observer.Close();

  EXPECT_FALSE(module_->AbrirConsulta(" "));
  EXPECT_FALSE(module_->Sds->Active());
  EXPECT_EQ(test::ReadRows(observer, transactions), std::vector<std::string>{"0"});
}

TEST_F(QueryModuleTest, FailedReopenOnALiveConnectionLeavesBothClosedAndRestoresNoPosition) {
  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  // Leaves a position other than the first. If the failed call had kept it, the final open would
  // land on ID 3 instead of 1.
  GoToId(3);
  EXPECT_THROW(module_->AbrirConsulta("SELECT ID, NAME FROM NO_SUCH_TABLE"), EDatabaseError);
  EXPECT_FALSE(module_->Cds->Active());
  EXPECT_FALSE(module_->Sds->Active());
  EXPECT_EQ(module_->Cds->CommandText, "SELECT ID, NAME FROM NO_SUCH_TABLE");
  // Nothing was remembered from the failed call: the next open stays on the first row.
  EXPECT_TRUE(module_->AbrirConsulta(kItems));
  EXPECT_EQ(CurrentId(), 1);
}

TEST_F(QueryModuleTest, QueryWithRowsOpensOnTheFirstRowWithAllRowsInMemoryAndSdsClosed) {
  EXPECT_TRUE(module_->AbrirConsulta(kItems));
  EXPECT_TRUE(module_->Cds->Active());
  // The rows have been copied into Cds by now, so the source dataset no longer has to stay open.
  EXPECT_FALSE(module_->Sds->Active());
  EXPECT_EQ(module_->Cds->RecordCount(), 5);
  EXPECT_EQ(module_->Cds->RecNo(), 1);
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_EQ(module_->Cds->FieldByName("NAME").AsString(), "item 1");
  EXPECT_EQ(module_->Cds->FieldByName("PRICE").AsString(), "1.50");
  EXPECT_EQ(module_->Sds->CommandText, kItems);
}

TEST_F(QueryModuleTest, QueryWithoutRowsLeavesCdsOpenAndEmpty) {
  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  // The remembered position 3 has no counterpart in an empty result, so the reopen must cope with
  // having no row to return to.
  GoToId(3);
  EXPECT_FALSE(module_->AbrirConsulta("SELECT ID, NAME FROM ITEMS WHERE ID < 0"));
  EXPECT_TRUE(module_->Cds->Active());
  EXPECT_TRUE(module_->Cds->IsEmpty());
  EXPECT_EQ(module_->Cds->RecNo(), 0);
}

// Both IDs name rows, but what is carried over between queries is a position. The two IDs can
// therefore differ when the new query starts at another row.
struct ReopenCase {
  const char* name;
  int current_id;
  const char* new_sql;
  int expected_id;
};

class QueryModuleReopenTest : public QueryModuleTest, public ::testing::WithParamInterface<ReopenCase> {};

// With ID >= 2 the new rows are 2, 3, 4, 5, so position 4 shows ID 5. With ID <= 2 there are two
// rows, position 4 is out of reach and the cursor stays on ID 1.
TEST_P(QueryModuleReopenTest, ReturnsToTheRememberedRowWhereItIsValidElseStaysOnTheFirst) {
  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  GoToId(GetParam().current_id);
  EXPECT_TRUE(module_->AbrirConsulta(GetParam().new_sql));
  EXPECT_EQ(CurrentId(), GetParam().expected_id);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, QueryModuleReopenTest,
    // A position is the row's place in fetch order: valid while the new rows reach that far.
    ::testing::Values(
        ReopenCase{"ThirdOfSameRows", 3, kItems, 3}, ReopenCase{"LastOfSameRows", 5, kItems, 5},
        ReopenCase{"FirstOfSameRows", 1, kItems, 1},
        ReopenCase{"FourthOfFewerRows", 4, "SELECT ID, NAME FROM ITEMS WHERE ID >= 2 ORDER BY ID", 5},
        ReopenCase{"PastTheNewRows", 4, "SELECT ID, NAME FROM ITEMS WHERE ID <= 2 ORDER BY ID", 1}),
    [](const ::testing::TestParamInfo<ReopenCase>& param_info) {
      // GoogleTest needs these names to be unique and free of spaces and punctuation, hence the
      // run-together words in the cases.
      return std::string(param_info.param.name);
    });

TEST_F(QueryModuleTest, EmptyArgumentRerunsThePreviousQuery) {
  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  GoToId(4);
  // Both changes bypass Cds. Seeing six rows and the new name afterwards shows that the statement
  // ran again and that old rows were not reused.
  db_.connection().ExecuteDirect("INSERT INTO ITEMS VALUES (6, 'item 6', 6)");
  db_.connection().ExecuteDirect("UPDATE ITEMS SET NAME = 'renamed' WHERE ID = 4");
  EXPECT_TRUE(module_->AbrirConsulta(""));
  EXPECT_EQ(module_->Cds->CommandText, kItems);
  EXPECT_EQ(module_->Cds->RecordCount(), 6);
  EXPECT_EQ(CurrentId(), 4);
  EXPECT_EQ(module_->Cds->FieldByName("NAME").AsString(), "renamed");
}

TEST_F(QueryModuleTest, AfterOpenNoFieldOfEitherDatasetIsRequired) {
  // Without the module's handlers a NOT NULL column gives a required field.
  TSQLDataSet plain;
  plain.SetSQLConnection(&db_.connection());
  plain.CommandText = kItems;
  plain.Open();
  EXPECT_TRUE(plain.FieldByName("ID").Required());
  EXPECT_TRUE(plain.FieldByName("NAME").Required());
  EXPECT_FALSE(plain.FieldByName("PRICE").Required());

  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  for (int i = 0; i < module_->Cds->FieldCount(); ++i) EXPECT_FALSE(module_->Cds->Fields(i).Required());
  // Opening Cds leaves Sds closed, so it is opened separately here to look at its own fields.
  module_->Sds->Open();
  for (int i = 0; i < module_->Sds->FieldCount(); ++i) EXPECT_FALSE(module_->Sds->Fields(i).Required());

  // So the client side accepts a row without a name; the database refuses it when applied.
  module_->Cds->Append();
  // NAME is left null on purpose. Post accepts the row because the required flag is off, and the
  // NOT NULL rule in the database then rejects the insert.
  module_->Cds->FieldByName("ID").SetAsInteger(9);
  EXPECT_NO_THROW(module_->Cds->Post());
  EXPECT_THROW(module_->Cds->ApplyUpdates(), EDatabaseError);
  EXPECT_EQ(test::ReadRows(db_.connection(), "SELECT COUNT(*) FROM ITEMS"), std::vector<std::string>{"5"});
}

TEST_F(QueryModuleTest, SdsAfterOpenRunsInsideTheOpenOfCdsBeforeCdsAfterOpen) {
  std::vector<std::string> events;
  // The module's own handlers are kept and called from the replacements, so recording the events
  // does not switch off what they do.
  auto sds_bound = module_->Sds->AfterOpen;
  auto cds_bound = module_->Cds->AfterOpen;
  // The lambdas refer to locals of this test body, so the datasets may be opened with them in
  // place only while it runs.
  module_->Sds->AfterOpen = [&](TDataSet& dataset) {
    events.push_back(std::string("Sds open, Cds ") + (module_->Cds->Active() ? "open" : "opening"));
    sds_bound(dataset);
  };
  module_->Cds->AfterOpen = [&](TDataSet& dataset) {
    events.push_back(std::string("Cds open, Sds ") + (module_->Sds->Active() ? "open" : "closed"));
    cds_bound(dataset);
  };
  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  EXPECT_EQ(events, (std::vector<std::string>{"Sds open, Cds opening", "Cds open, Sds closed"}));
}

TEST_F(QueryModuleTest, EditInsertAndDeleteReachTheDatabaseByKeyOnly) {
  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  // Another user changes a column the client does not change: the row is still found by its key.
  TSQLConnection other;
  db_.Connect(other);
  // The client still holds the old price 2.50 for this row. Matching on old values as well as the
  // key would find no row.
  other.ExecuteDirect("UPDATE ITEMS SET PRICE = 99 WHERE ID = 2");
  other.Close();

  TClientDataSet& cds = *module_->Cds;
  GoToId(2);
  cds.Edit();
  // Quotes and a semicolon must arrive as plain data; the read at the end expects exactly this
  // text in row 2.
  cds.FieldByName("NAME").SetAsString("O'B\"; DELETE FROM ITEMS; --");
  cds.Post();
  GoToId(3);
  cds.Delete();
  cds.Append();
  cds.FieldByName("ID").SetAsInteger(10);
  cds.FieldByName("NAME").SetAsString("ten");
  cds.FieldByName("PRICE").SetAsString("10.25");
  cds.Post();
  // One update, one delete and one insert are pending, and none has reached the database yet.
  EXPECT_EQ(cds.ChangeCount(), 3);

  EXPECT_FALSE(module_->Sds->Active());
  cds.ApplyUpdates();
  EXPECT_EQ(cds.ChangeCount(), 0);
  EXPECT_TRUE(module_->Sds->Active());  // opened before the changes were sent
  // Row 2 has the new name together with the other user's 99.00, so the update wrote the changed
  // column and left PRICE alone.
  EXPECT_EQ(test::ReadRows(db_.connection(), kItems),
            (std::vector<std::string>{"1|item 1|1.50", "2|O'B\"; DELETE FROM ITEMS; --|99.00",
                                      "4|item 4|4.50", "5|item 5|5.50", "10|ten|10.25"}));
}

struct MultiRowCase {
  bool allow_multiple;
  std::vector<std::string> expected;
};

class QueryModuleMultiRowTest : public QueryModuleTest, public ::testing::WithParamInterface<MultiRowCase> {};

TEST_P(QueryModuleMultiRowTest, UpdateFindingSeveralRowsNeedsTheOption) {
  // The query has only part of the composite key, so one order's key finds all its lines.
  TSQLConnection& c = db_.connection();
  c.ExecuteDirect(
      "CREATE TABLE \"Order Lines\" (\"Order\" INTEGER NOT NULL, LINE INTEGER NOT NULL, \"Note\" "
      "VARCHAR(20), "
      "PRIMARY KEY (\"Order\", LINE))");
  c.ExecuteDirect("INSERT INTO \"Order Lines\" VALUES (1, 1, 'a')");
  c.ExecuteDirect("INSERT INTO \"Order Lines\" VALUES (1, 2, 'b')");
  c.ExecuteDirect("INSERT INTO \"Order Lines\" VALUES (2, 1, 'c')");
  // Removing the option before the query is opened gives the refusing case; otherwise the module's
  // default set stays as it is.
  if (!GetParam().allow_multiple) module_->Dsp->Options.erase(poAllowMultiRecordUpdates);

  ASSERT_TRUE(
      module_->AbrirConsulta("SELECT \"Order\", \"Note\" FROM \"Order Lines\" ORDER BY \"Order\", LINE"));
  module_->Cds->Edit();
  module_->Cds->FieldByName("Note").SetAsString("x");
  module_->Cds->Post();
  if (GetParam().allow_multiple) {
    module_->Cds->ApplyUpdates();
  } else {
    EXPECT_THROW(module_->Cds->ApplyUpdates(), EUpdateError);
    // The refused change stays in the change log, so it is still pending after the error.
    EXPECT_EQ(module_->Cds->ChangeCount(), 1);
  }
  EXPECT_EQ(test::ReadRows(c, "SELECT \"Order\", LINE, \"Note\" FROM \"Order Lines\" ORDER BY 1, 2"),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Options, QueryModuleMultiRowTest,
                         ::testing::Values(MultiRowCase{true, {"1|1|x", "1|2|x", "2|1|c"}},
                                           MultiRowCase{false, {"1|1|a", "1|2|b", "2|1|c"}}),
                         [](const ::testing::TestParamInfo<MultiRowCase>& param_info) {
                           return std::string(param_info.param.allow_multiple ? "Allowed" : "Refused");
                         });

TEST_F(QueryModuleTest, ApplyingWithoutChangesSendsNothingAndLeavesSdsClosed) {
  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  // Applying real changes leaves Sds open, as other tests here check. An empty change log must not
  // get that far.
  module_->Cds->ApplyUpdates();
  EXPECT_FALSE(module_->Sds->Active());
  EXPECT_TRUE(module_->Cds->Active());
}

TEST_F(QueryModuleTest, UpdateOfAVanishedRowIsRefusedAndNothingIsCommitted) {
  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  TClientDataSet& cds = *module_->Cds;
  GoToId(1);
  cds.Edit();
  cds.FieldByName("NAME").SetAsString("changed");
  cds.Post();
  GoToId(2);
  cds.Edit();
  cds.FieldByName("NAME").SetAsString("gone");
  cds.Post();
  // Removes the row behind the client's back, so the second of the two pending updates finds
  // nothing to change.
  db_.connection().ExecuteDirect("DELETE FROM ITEMS WHERE ID = 2");

  try {
    cds.ApplyUpdates();
    FAIL() << "no error";
  } catch (const EUpdateError& error) {
    EXPECT_STREQ(error.what(), "Record not found or changed by another user");
  }
  // The update of row 1 could succeed by itself, but both changes stay pending and row 1 keeps its
  // old name: the batch is applied as a whole or not at all.
  EXPECT_EQ(cds.ChangeCount(), 2);
  EXPECT_EQ(test::ReadRows(db_.connection(), "SELECT ID, NAME FROM ITEMS ORDER BY ID"),
            (std::vector<std::string>{"1|item 1", "3|item 3", "4|item 4", "5|item 5"}));
}

TEST_F(QueryModuleTest, BlobsOfSeveralMegabytesAreWrittenAndReadWhole) {
  db_.connection().ExecuteDirect(
      "CREATE TABLE DOCS (ID INTEGER NOT NULL PRIMARY KEY, BODY BLOB SUB_TYPE TEXT, DATA BLOB SUB_TYPE "
      "BINARY)");
  // The odd extra bytes keep the length from being a round multiple of a block size, so a lost
  // last partial block would show.
  std::string text(3 * 1024 * 1024 + 17, ' ');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  std::string binary(5 * 1024 * 1024 + 3, '\0');
  // 7919 is odd, so any 256 consecutive indexes give each byte value once, zero included: 0, 239,
  // 222 and so on. Text handling that stops at a zero byte would fail here.
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 7919) % 256);

  // The table is still empty, so the call returns false, yet Cds is open and can take the appended
  // row.
  ASSERT_FALSE(module_->AbrirConsulta("SELECT ID, BODY, DATA FROM DOCS"));
  module_->Cds->Append();
  module_->Cds->FieldByName("ID").SetAsInteger(1);
  module_->Cds->FieldByName("BODY").SetAsString(text);
  module_->Cds->FieldByName("DATA").SetAsString(binary);
  module_->Cds->Post();
  module_->Cds->ApplyUpdates();
  // The server measures the stored lengths, so the write is checked apart from the module's own
  // reading of blobs.
  EXPECT_EQ(test::ReadRows(db_.connection(), "SELECT OCTET_LENGTH(BODY), OCTET_LENGTH(DATA) FROM DOCS"),
            std::vector<std::string>{std::to_string(text.size()) + "|" + std::to_string(binary.size())});

  ASSERT_TRUE(module_->AbrirConsulta(""));
  EXPECT_EQ(module_->Cds->FieldByName("BODY").DataType(), TFieldType::ftMemo);
  EXPECT_EQ(module_->Cds->FieldByName("DATA").DataType(), TFieldType::ftBlob);
  // Compares inside EXPECT_TRUE, so a mismatch does not print megabytes of content.
  EXPECT_TRUE(module_->Cds->FieldByName("BODY").AsString() == text);
  EXPECT_TRUE(module_->Cds->FieldByName("DATA").AsString() == binary);
}

TEST_F(QueryModuleTest, DestroyingTheModuleDropsUnappliedChanges) {
  ASSERT_TRUE(module_->AbrirConsulta(kItems));
  module_->Cds->Edit();
  module_->Cds->FieldByName("NAME").SetAsString("never applied");
  module_->Cds->Post();
  module_->Cds->Next();
  module_->Cds->Delete();
  // The edit of row 1 and the deletion of row 2 are both pending, so either one would be noticed
  // if it were sent on destruction.
  ASSERT_EQ(module_->Cds->ChangeCount(), 2);

  // Calls the handler directly so that the closed state can be checked while the module still
  // exists; reset then destroys it.
  module_->DataModuleDestroy(*module_);
  EXPECT_FALSE(module_->Cds->Active());
  module_.reset();
  EXPECT_EQ(test::ReadRows(db_.connection(), "SELECT ID, NAME FROM ITEMS WHERE ID = 1"),
            std::vector<std::string>{"1|item 1"});
  // A count of five shows that the deletion of row 2 was dropped, as the name read above shows for
  // the edit.
  EXPECT_EQ(test::ReadRows(db_.connection(), "SELECT COUNT(*) FROM ITEMS"), std::vector<std::string>{"5"});
}

}  // namespace
}  // namespace vora
