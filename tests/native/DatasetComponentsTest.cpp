// The dataset components on their own, against a real Firebird database that each test creates.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "platform/dataset/components/ClientDataSet.h"
#include "platform/dataset/components/DataSetProvider.h"
#include "platform/dataset/components/SQLDataSet.h"
#include "platform/firebird/DatabaseError.h"
#include "tests/native/FirebirdTestDatabase.h"
#include "tests/native/VariantPrinting.h"

namespace vora {
namespace {

// A chain like the module's, without its event handlers.
class DatasetComponentsTest : public ::testing::Test {
 protected:
  // The client finds its provider by name, so ProviderName must equal the name dsp_ was created
  // with under the same owner. Nothing is opened here, because each test first makes its tables
  // and sets the command text.
  void SetUp() override {
    sds_.SetSQLConnection(&db_.connection());
    dsp_.DataSet = &sds_;
    dsp_.Options = {poAllowCommandText};
    dsp_.UpdateMode = upWhereKeyOnly;
    cds_.ProviderName = "provider";
  }

  void CreateItems() {
    // NOT NULL on NAME matters as well as the key: it is what makes the field a required one for
    // the tests that check this.
    db_.connection().ExecuteDirect(
        "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30) NOT NULL)");
    for (int id = 1; id <= 4; ++id)
      db_.connection().ExecuteDirect("INSERT INTO ITEMS VALUES (" + std::to_string(id) + ", 'item " +
                                     std::to_string(id) + "')");
  }
  int CurrentId() { return static_cast<int>(cds_.FieldByName("ID").AsInteger()); }

  // The order of these members matters. The references below are initialised from owner_, so it
  // must come before them, and db_ comes first so that it is destroyed last, after the owner whose
  // components use its connection.
  test::FirebirdTestDatabase db_;
  TComponent owner_;
  TSQLDataSet& sds_ = owner_.Create<TSQLDataSet>("sds");
  TDataSetProvider& dsp_ = owner_.Create<TDataSetProvider>("provider");
  TClientDataSet& cds_ = owner_.Create<TClientDataSet>("cds");
};

// One column type's round trip. The literal is SQL text put as it stands into an INSERT, and the
// value written may be of another type than the column, so that stored also checks the conversion:
// the string "-7" written to an INTEGER must come back as the integer -7.
struct TypeCase {
  const char* column_type;
  const char* literal;
  TFieldType field_type;
  Variant expected;
  Variant written;  // a value set through the client dataset and applied
  Variant stored;   // what the column then holds
};

class ColumnTypeTest : public DatasetComponentsTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ColumnTypeTest, ValueIsReadAndWrittenBackThroughTheChain) {
  const TypeCase& c = GetParam();
  db_.connection().ExecuteDirect(std::string("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V ") +
                                 c.column_type + ")");
  db_.connection().ExecuteDirect(std::string("INSERT INTO T VALUES (1, ") + c.literal + ")");
  db_.connection().ExecuteDirect("INSERT INTO T VALUES (2, NULL)");
  cds_.CommandText = "SELECT ID, V FROM T ORDER BY ID";
  cds_.Open();
  // This one reference serves for the whole walk, since the field gives the value of whichever row
  // is current.
  TField& v = cds_.FieldByName("V");
  EXPECT_EQ(v.DataType(), c.field_type);
  EXPECT_EQ(v.Value(), c.expected) << v.AsString();
  cds_.Next();
  EXPECT_TRUE(v.IsNull());

  // The two rows trade places: row 2, null until now, gets the written value and row 1 is cleared.
  // Both directions between null and a value are thus applied in one go, and the reader below
  // expects the null first.
  cds_.Edit();
  v.SetValue(c.written);
  cds_.Post();
  cds_.First();
  cds_.Edit();
  v.Clear();
  cds_.Post();
  cds_.ApplyUpdates();
  cds_.Close();
  // Read back apart from the chain, through a dataset of its own.
  TSQLDataSet reader;
  reader.SetSQLConnection(&db_.connection());
  reader.CommandText = "SELECT V FROM T ORDER BY ID";
  reader.Open();
  EXPECT_TRUE(reader.Fields(0).IsNull());
  reader.Next();
  EXPECT_EQ(reader.Fields(0).Value(), c.stored);
}

// Scaled values are digits and a power of ten: -0.5 is written as {-5, -1} and must be stored at
// the column's own scale as {-500, -3}. The double 1.005 lies slightly below its decimal form, yet
// must round up to 1.01. The fourth part of a time counts ten-thousandths of a second, so .0005 is
// 5. Strings holding a zero byte are given their length, as a plain literal would end there, and
// "Avan\xE7" is split because the following "a" would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Types, ColumnTypeTest,
    ::testing::Values(
        TypeCase{"SMALLINT", "-32768", TFieldType::ftSmallint, int64_t{-32768}, int64_t{32767},
                 int64_t{32767}},
        TypeCase{"INTEGER", "2147483647", TFieldType::ftInteger, int64_t{2147483647}, "-7", int64_t{-7}},
        TypeCase{"BIGINT", "-9223372036854775807", TFieldType::ftLargeint, int64_t{-9223372036854775807},
                 int64_t{1} << 40, int64_t{1099511627776}},
        TypeCase{"NUMERIC(4,2)", "-12.34", TFieldType::ftBCD, TScaled{-1234, -2}, "99.99", TScaled{9999, -2}},
        TypeCase{"NUMERIC(9,3)", "123456.789", TFieldType::ftBCD, TScaled{123456789, -3}, TScaled{-5, -1},
                 TScaled{-500, -3}},
        TypeCase{"DECIMAL(18,4)", "-12345678901234.5678", TFieldType::ftBCD, TScaled{-123456789012345678, -4},
                 2.5, TScaled{25000, -4}},
        TypeCase{"NUMERIC(15,2)", "0.1", TFieldType::ftBCD, TScaled{10, -2}, 1.005, TScaled{101, -2}},
        TypeCase{"FLOAT", "1.5", TFieldType::ftSingle, 1.5, -0.25, -0.25},
        TypeCase{"DOUBLE PRECISION", "6.25e20", TFieldType::ftFloat, 6.25e20, 1e-300, 1e-300},
        TypeCase{"CHAR(5)", "'ab'", TFieldType::ftFixedChar, "ab   ", "xyz", "xyz  "},
        TypeCase{"VARCHAR(40)",
                 "'Avan\xE7"
                 "ar  > '",
                 TFieldType::ftString,
                 "Avan\xE7"
                 "ar  > ",
                 "O'Brien \"q\"", "O'Brien \"q\""},
        TypeCase{"DATE", "'2024-02-29'", TFieldType::ftDate, TDate{2024, 2, 29}, TDate{1858, 11, 16},
                 TDate{1858, 11, 16}},
        TypeCase{"TIME", "'23:59:58.1234'", TFieldType::ftTime, TTime{23, 59, 58, 1234}, "00:00:01.0005",
                 TTime{0, 0, 1, 5}},
        TypeCase{"TIMESTAMP", "'1999-12-31 12:34:56.5'", TFieldType::ftTimeStamp,
                 TTimeStamp{{1999, 12, 31}, {12, 34, 56, 5000}}, "2100-03-01T01:02:03.0004",
                 TTimeStamp{{2100, 3, 1}, {1, 2, 3, 4}}},
        TypeCase{"BOOLEAN", "TRUE", TFieldType::ftBoolean, true, "false", false},
        TypeCase{"BLOB SUB_TYPE TEXT", "'some text'", TFieldType::ftMemo, "some text", std::string("a\0b", 3),
                 std::string("a\0b", 3)},
        TypeCase{"BLOB SUB_TYPE BINARY", "x'00FF10'", TFieldType::ftBlob, std::string("\0\xff\x10", 3),
                 std::string(70000, '\x01'), std::string(70000, '\x01')}),
    [](const ::testing::TestParamInfo<TypeCase>& param_info) {
      // Test names may hold only letters, digits and underscores and must differ from each other,
      // so the rest is dropped: NUMERIC(4,2) becomes NUMERIC42. A new case needs a column type
      // that still differs after this.
      std::string name;
      for (const char* p = param_info.param.column_type; *p != '\0'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(DatasetComponentsTest, SqlDataSetReadsForwardOnlyAndTellsItsFieldsAndRequiredMarks) {
  CreateItems();
  sds_.CommandText = "SELECT ID, NAME, ID * 2 AS TWICE FROM ITEMS ORDER BY ID";
  std::vector<std::string> seen;
  // The handler keeps a reference to seen, so it must not run after this test's locals are gone.
  sds_.AfterOpen = [&](TDataSet& dataset) { seen.push_back(dataset.Fields(0).AsString()); };
  sds_.Open();
  EXPECT_EQ(seen, std::vector<std::string>{"1"});  // AfterOpen sees the first row
  ASSERT_EQ(sds_.FieldCount(), 3);
  EXPECT_EQ(sds_.Fields(1).FieldName(), "NAME");
  EXPECT_EQ(sds_.Fields(1).Size(), 30);
  EXPECT_TRUE(sds_.Fields(1).Required());
  EXPECT_EQ(sds_.Fields(2).FieldName(), "TWICE");
  int rows = 0;
  // Open already stands on the first row, so the loop counts before it moves on.
  for (; !sds_.Eof(); sds_.Next()) ++rows;
  EXPECT_EQ(rows, 4);
  sds_.Close();
  // The fields belong to the open cursor: closing removes them, and references to them should not
  // be kept past this.
  EXPECT_EQ(sds_.FieldCount(), 0);
}

TEST_F(DatasetComponentsTest, SqlDataSetRefusesWhatItCannotOpen) {
  CreateItems();
  struct Case {
    std::string sql;
    std::string message_part;
  };
  // The three texts fail for different reasons: there is no statement at all, the statement
  // returns no rows, and the server does not know the table. The last is recognised by the table's
  // name in the message.
  for (const Case& c : std::vector<Case>{{"   ", "No SQL statement available"},
                                         {"DELETE FROM ITEMS", "Cursor not returned from Query"},
                                         {"SELECT * FROM NO_SUCH_TABLE", "NO_SUCH_TABLE"}}) {
    sds_.CommandText = c.sql;
    try {
      sds_.Open();
      // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test at once.
      ADD_FAILURE() << c.sql;
    } catch (const EDatabaseError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
    }
    EXPECT_FALSE(sds_.Active());
  }
  // ExecuteDirect returns the number of rows affected. Setting NAME to itself alters no value and
  // serves only to count the rows.
  EXPECT_EQ(db_.connection().ExecuteDirect("UPDATE ITEMS SET NAME = NAME"), 4);  // nothing was deleted
}

TEST_F(DatasetComponentsTest, ClientRefusesAPostWithAnEmptyRequiredField) {
  CreateItems();
  cds_.CommandText = "SELECT ID, NAME FROM ITEMS ORDER BY ID";
  cds_.Open();
  cds_.Append();
  cds_.FieldByName("ID").SetAsInteger(5);
  try {
    cds_.Post();
    FAIL() << "no error";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(), "Field 'NAME' must have a value");
  }
  // A refused Post leaves the new row in insert state with its values, so filling in NAME is
  // enough for the second Post to succeed.
  EXPECT_EQ(cds_.State(), TDataSetState::dsInsert);
  cds_.FieldByName("NAME").SetAsString("five");
  cds_.Post();
  // The fifth row exists only in the client's copy, as nothing has been applied.
  EXPECT_EQ(cds_.RecordCount(), 5);
}

TEST_F(DatasetComponentsTest, NavigationBookmarksAndTheChangeLog) {
  CreateItems();
  cds_.CommandText = "SELECT ID, NAME FROM ITEMS ORDER BY ID";
  cds_.Open();
  EXPECT_TRUE(cds_.Bof());
  cds_.Last();
  EXPECT_TRUE(cds_.Eof());
  EXPECT_EQ(CurrentId(), 4);
  cds_.Prior();
  cds_.Prior();
  EXPECT_EQ(cds_.RecNo(), 2);
  // The bookmark must follow the row and not its position: once a row is inserted in front, the
  // row with ID 2 moves from record 2 to record 3 and the bookmark still finds it.
  const TBookmark second = cds_.GetBookmark();
  cds_.First();
  cds_.Insert();  // before the first row
  cds_.FieldByName("ID").SetAsInteger(0);
  cds_.FieldByName("NAME").SetAsString("zero");
  cds_.Post();
  EXPECT_EQ(cds_.RecNo(), 1);
  const TBookmark inserted = cds_.GetBookmark();
  ASSERT_TRUE(cds_.BookmarkValid(second));
  cds_.GotoBookmark(second);
  EXPECT_EQ(CurrentId(), 2);
  EXPECT_EQ(cds_.RecNo(), 3);

  cds_.Edit();
  cds_.FieldByName("NAME").SetAsString("two");
  cds_.Cancel();
  EXPECT_EQ(cds_.FieldByName("NAME").AsString(), "item 2");
  cds_.Edit();
  cds_.FieldByName("NAME").SetAsString("item 2");  // unchanged: nothing to log
  cds_.Post();
  // The one change is the inserted row. Neither the cancelled edit nor the one that posted the
  // same value counts.
  EXPECT_EQ(cds_.ChangeCount(), 1);
  // Deleting row 2 moves the cursor to the row after it, ID 3, and the failed GotoBookmark must
  // leave it there.
  cds_.Delete();
  EXPECT_FALSE(cds_.BookmarkValid(second));
  EXPECT_THROW(cds_.GotoBookmark(second), EDatabaseError);
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_EQ(cds_.ChangeCount(), 2);
  cds_.GotoBookmark(inserted);
  cds_.Delete();  // an inserted row deleted again leaves no change
  EXPECT_EQ(cds_.ChangeCount(), 1);
  // Four rows were read, one was inserted and two were deleted, which leaves three. Only the
  // delete of ID 2 is still to be applied.
  EXPECT_EQ(cds_.RecordCount(), 3);

  cds_.Close();  // drops the unapplied delete
  cds_.Open();
  EXPECT_EQ(cds_.ChangeCount(), 0);
  EXPECT_EQ(cds_.RecordCount(), 4);
}

TEST_F(DatasetComponentsTest, ProviderWithoutCommandTextOptionRefusesTheClientsText) {
  CreateItems();
  dsp_.Options = {};
  sds_.CommandText = "SELECT ID FROM ITEMS";
  cds_.CommandText = "SELECT NAME FROM ITEMS";
  EXPECT_THROW(cds_.Open(), EDatabaseError);
  EXPECT_FALSE(cds_.Active());
  cds_.CommandText = "";
  cds_.Open();
  // The field is ID and not NAME, which shows that the text of sds_ was run.
  EXPECT_EQ(cds_.Fields(0).FieldName(), "ID");
}

TEST_F(DatasetComponentsTest, ConnectionLogsInWithItsUserAndPasswordAndIsRefusedAWrongOne) {
  // A user of this test's own, so that a refused login delays nobody else's.
  const std::string user = "VORA_Q" + std::to_string(std::random_device()() % 1000000);
  const std::string password = "pw" + std::to_string(std::random_device()() % 1000000);
  db_.connection().ExecuteDirect("CREATE USER " + user + " PASSWORD '" + password + "'");
  // The destructor also runs when a failed check leaves the test early, and it swallows errors
  // because an exception leaving a destructor would end the process. As drop is declared before
  // the two connections, it is destroyed after them, so neither is still logged in as the user
  // being dropped.
  struct DropUser {
    TSQLConnection& connection;
    std::string user;
    ~DropUser() {
      try {
        connection.ExecuteDirect("DROP USER " + user);
      } catch (const std::exception&) {
      }
    }
  } drop{db_.connection(), user};

  TSQLConnection good;
  // Connect fills in the administrator's name and password, so the test's own must be set after
  // it.
  db_.Connect(good);
  good.UserName = user;
  good.Password = password;
  good.Open();
  TSQLDataSet who;
  who.SetSQLConnection(&good);
  who.CommandText = "SELECT CURRENT_USER FROM RDB$DATABASE";
  who.Open();
  // The name was made in capitals because Firebird folds an unquoted name to upper case, and
  // CURRENT_USER gives it back in that form.
  EXPECT_EQ(who.Fields(0).AsString(), user);
  who.Close();
  good.Close();

  TSQLConnection wrong;
  db_.Connect(wrong);
  wrong.UserName = user;
  wrong.Password = password + "x";
  try {
    wrong.Open();
    FAIL() << "login accepted";
  } catch (const EDatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find("password"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(wrong.Connected());
}

struct WhereCase {
  const char* name;
  TUpdateMode mode;
  const char* other_users_change;  // made after the client read the row
  bool applied;
};

class UpdateModeTest : public DatasetComponentsTest, public ::testing::WithParamInterface<WhereCase> {};

TEST_P(UpdateModeTest, RowIsFoundByTheValuesTheModeCompares) {
  db_.connection().ExecuteDirect(
      "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30), PRICE NUMERIC(9,2))");
  db_.connection().ExecuteDirect("INSERT INTO ITEMS VALUES (1, 'one', 1)");
  dsp_.UpdateMode = GetParam().mode;
  cds_.CommandText = "SELECT ID, NAME, PRICE FROM ITEMS";
  cds_.Open();
  // This goes straight through the connection, between the client's read and its update, so the
  // client still holds 'one' and 1 as the original values.
  db_.connection().ExecuteDirect(GetParam().other_users_change);
  cds_.Edit();
  cds_.FieldByName("NAME").SetAsString("client");
  cds_.Post();
  if (GetParam().applied) {
    cds_.ApplyUpdates();
  } else {
    EXPECT_THROW(cds_.ApplyUpdates(), EUpdateError);
  }
  cds_.Close();
  cds_.Open();
  // Reading again checks both outcomes: an applied change must be in the table, and a refused one
  // must have left no trace there.
  EXPECT_EQ(cds_.FieldByName("NAME").AsString() == "client", GetParam().applied);
}

// Every client edit changes NAME alone. By key only, the other user's changes to NAME or PRICE do
// not matter, but a changed ID means that no row is found. upWhereChanged also compares the old
// NAME, so 'x' in place of 'one' refuses the update while a new PRICE does not. upWhereAll
// compares PRICE too: 2 is refused, but setting it to 1 again leaves the values equal and the
// update goes through.
INSTANTIATE_TEST_SUITE_P(
    Modes, UpdateModeTest,
    ::testing::Values(
        WhereCase{"KeyOnlyOtherColumnChanged", upWhereKeyOnly, "UPDATE ITEMS SET PRICE = 2", true},
        WhereCase{"KeyOnlySameColumnChanged", upWhereKeyOnly, "UPDATE ITEMS SET NAME = 'x'", true},
        WhereCase{"ChangedOtherColumnChanged", upWhereChanged, "UPDATE ITEMS SET PRICE = 2", true},
        WhereCase{"ChangedSameColumnChanged", upWhereChanged, "UPDATE ITEMS SET NAME = 'x'", false},
        WhereCase{"AllOtherColumnChanged", upWhereAll, "UPDATE ITEMS SET PRICE = 2", false},
        WhereCase{"AllNothingElseChanged", upWhereAll, "UPDATE ITEMS SET PRICE = 1", true},
        WhereCase{"KeyChanged", upWhereKeyOnly, "UPDATE ITEMS SET ID = 7", false}),
    [](const ::testing::TestParamInfo<WhereCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(DatasetComponentsTest, MaxBlobSizeLimitsTheBytesReadOfEachBlob) {
  db_.connection().ExecuteDirect("CREATE TABLE DOCS (BODY BLOB SUB_TYPE TEXT)");
  db_.connection().ExecuteDirect("INSERT INTO DOCS VALUES (LPAD('', 5000, 'z'))");
  sds_.CommandText = "SELECT BODY FROM DOCS";
  // The limit counts units of 1024 bytes: 4 gives 4096 of the 5000 bytes, while 5 would allow 5120
  // and so gives the whole text. Here 0 and -1 set no limit.
  for (const auto& [max_blob_size, expected] :
       std::vector<std::pair<int, size_t>>{{-1, 5000}, {0, 5000}, {1, 1024}, {4, 4096}, {5, 5000}}) {
    sds_.MaxBlobSize = max_blob_size;
    sds_.Open();
    EXPECT_EQ(sds_.Fields(0).AsString(), std::string(expected, 'z')) << max_blob_size;
    sds_.Close();
  }
  // With 0 in the dataset, the connection's BlobSize decides, in the same unit: 2 * 1024 = 2048.
  db_.connection().BlobSize = 2;
  sds_.MaxBlobSize = 0;
  sds_.Open();
  EXPECT_EQ(sds_.Fields(0).AsString().size(), 2048u);
}

TEST_F(DatasetComponentsTest, TableWithoutPrimaryKeyCannotBeUpdatedByKey) {
  db_.connection().ExecuteDirect("CREATE TABLE LOOSE (A INTEGER, B VARCHAR(5), C INTEGER)");
  db_.connection().ExecuteDirect("INSERT INTO LOOSE VALUES (1, 'x', NULL)");
  db_.connection().ExecuteDirect("INSERT INTO LOOSE VALUES (1, 'x', 3)");
  // The two rows differ only in C. NULLS FIRST makes the row with the null the current one, so
  // that is the one edited.
  cds_.CommandText = "SELECT A, B, C FROM LOOSE ORDER BY C NULLS FIRST";
  cds_.Open();
  cds_.Edit();
  cds_.FieldByName("B").SetAsString("y");
  cds_.Post();
  EXPECT_THROW(cds_.ApplyUpdates(), EUpdateError);

  dsp_.UpdateMode = upWhereAll;  // found by all its original values instead, a null one included
  // The refused change is still in the log, so a second call is enough to apply it. In SQL, C =
  // NULL is never true, so a plain comparison with the original value could not find this row.
  cds_.ApplyUpdates();
  cds_.Close();
  cds_.Open();
  EXPECT_EQ(cds_.FieldByName("B").AsString(), "y");
  cds_.Next();
  // The other row keeps its "x": had C been left out of the search, both rows would have matched.
  EXPECT_EQ(cds_.FieldByName("B").AsString(), "x");
}

TEST_F(DatasetComponentsTest, DateOrTimeOutsideTheCalendarIsRefusedAndNothingIsStored) {
  db_.connection().ExecuteDirect("CREATE TABLE DAYS (ID INTEGER NOT NULL PRIMARY KEY, D DATE, T TIME)");
  db_.connection().ExecuteDirect("INSERT INTO DAYS VALUES (1, '2023-02-28', '23:00')");
  cds_.CommandText = "SELECT ID, D, T FROM DAYS";
  cds_.Open();
  cds_.Edit();
  // 2023 is not a leap year, so February ends on the 28th. Each value is tried both as a typed
  // value and as text, since both ways in must check it.
  EXPECT_THROW(cds_.FieldByName("D").SetValue(TDate{2023, 2, 30}), EDatabaseError);
  EXPECT_THROW(cds_.FieldByName("D").SetAsString("2023-02-29"), EDatabaseError);
  EXPECT_THROW(cds_.FieldByName("T").SetValue(TTime{25, 0, 0, 0}), EDatabaseError);
  EXPECT_THROW(cds_.FieldByName("T").SetAsString("25:00"), EDatabaseError);
  cds_.Post();
  // The refused values left the fields as they were, so this Post logs nothing and ApplyUpdates
  // has nothing to send.
  EXPECT_EQ(cds_.ChangeCount(), 0);
  cds_.ApplyUpdates();
  EXPECT_EQ(test::ReadRows(db_.connection(), "SELECT D, T FROM DAYS"),
            std::vector<std::string>{"2023-02-28|23:00:00.0000"});
}

}  // namespace
}  // namespace vora
