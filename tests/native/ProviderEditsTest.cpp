// Edits applied through the query module on a database of joins, a self-reference, computed
// columns, defaults and triggers (tests/native/data/edits-database.sql): each edit either reaches
// the row it came from or is refused naming its field, with the change log kept. What the database
// holds afterwards is read back through a plain SQL dataset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/UOrv0002.h"
#include "platform/firebird/DatabaseError.h"
#include "tests/native/EditsDatabaseTest.h"

namespace vora {
namespace {

// EDITS is read back as well: the expected rows show 1 after an applied update and 0 for untouched
// or inserted rows, so a stray update of another row would show even if it wrote the same values.
constexpr char kEmpRows[] =
    "SELECT EMP_NO, FIRST_NAME, LAST_NAME, BOSS_NO, SALARY, EDITS FROM EMP ORDER BY EMP_NO";
constexpr char kDeptRows[] = "SELECT DEPT_NO, DEPARTMENT, CITY FROM DEPT ORDER BY DEPT_NO";
// Ana has no boss and is the boss of the other two. A plain JOIN to the boss therefore returns
// only employees 2 and 3, while the LEFT JOIN in kStaff keeps all three.
const std::vector<std::string> kEmpBefore = {"1|Ana|Lima|null|5000.00|0", "2|Bruno|Costa|1|3000.50|0",
                                             "3|Carla|Dias|1|4200.00|0"};
const std::vector<std::string> kDeptBefore = {"1|Sales|Sao Paulo", "2|Research|Recife"};

// Employees with their own columns, a computed one, their boss (the same table again) and their
// department (another table).
constexpr char kStaff[] =
    "SELECT e.EMP_NO, e.FIRST_NAME, e.LAST_NAME, e.SALARY, e.FULL_NAME, b.FIRST_NAME AS BOSS, d.DEPARTMENT "
    "FROM EMP e LEFT JOIN EMP b ON b.EMP_NO = e.BOSS_NO LEFT JOIN DEPT d ON d.DEPT_NO = e.DEPT_NO "
    "ORDER BY e.EMP_NO";

// Leaves the cursor on the employee's row, ready for Edit or Delete. When no row matches, the test
// is marked as failed and the cursor stays at the end.
void GoTo(TClientDataSet& cds, int emp_no) {
  for (cds.First(); !cds.Eof(); cds.Next())
    if (cds.FieldByName("EMP_NO").AsInteger() == emp_no) return;
  FAIL() << "no employee " << emp_no;
}

// The dataset must already be in an edit or insert state, which is why the cases call Edit or
// Append first. Values pass as Variant, so a salary can be given as the text "3100.25" and a key
// as the number 4.
void Set(TClientDataSet& cds, const std::string& field, const Variant& value) {
  cds.FieldByName(field).SetValue(value);
}

// One edit and the full contents of both tables afterwards. The edit must amount to exactly one
// logged change, and it may leave its row unposted, because EditAndApply posts it.
struct EditCase {
  const char* name;
  const char* query;
  std::function<void(TClientDataSet&)> edit;
  const char* refused_field;  // nullptr when the edit is applied
  std::vector<std::string> emp_after;
  std::vector<std::string> dept_after;
  // gtest finds this by argument-dependent lookup and prints the case's name instead of the bytes
  // of the struct.
  friend void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }
};

using test::EditsDatabaseTest;

// The database fixture is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ProviderEditsTest : public EditsDatabaseTest, public ::testing::WithParamInterface<EditCase> {};

// Makes the edit of a case on the query's rows and applies it: with no refusal expected, the log
// is empty afterwards; else the apply fails with an error holding the refusal and the log stays for
// another try.
void EditAndApply(TdmlOrv0002& module, const char* query, const std::function<void(TClientDataSet&)>& edit,
                  const std::string& refusal) {
  module.AbrirConsulta(query);
  TClientDataSet& cds = *module.Cds;
  edit(cds);
  // Edits and inserts are still open at this point, whereas a delete has already put the dataset
  // back into browse state and has nothing to post.
  if (cds.State() != TDataSetState::dsBrowse) cds.Post();
  // Fatal on purpose: with no change in the log, ApplyUpdates would have nothing to send and the
  // checks below would say nothing about the edit.
  ASSERT_EQ(cds.ChangeCount(), 1);
  if (refusal.empty()) {
    // Nothing is caught on this path, so an unexpected refusal leaves the function as an exception
    // and fails the test.
    cds.ApplyUpdates();
    EXPECT_EQ(cds.ChangeCount(), 0);
    return;
  }
  try {
    cds.ApplyUpdates();
    ADD_FAILURE() << "applied";
  } catch (const EUpdateError& error) {
    // Only a part of the message is compared. An exception of a type other than EUpdateError is
    // not caught here and fails the test as well.
    EXPECT_NE(std::string(error.what()).find(refusal), std::string::npos) << error.what();
  }
  EXPECT_EQ(cds.ChangeCount(), 1);
}

TEST_P(ProviderEditsTest, DatabaseHoldsTheEditOrTheEditIsRefusedNamingItsField) {
  const EditCase& c = GetParam();
  // A refused field is looked for in its quotes, so BOSS becomes 'BOSS' and the bare word
  // elsewhere in the message is not enough. A null field becomes the empty text, which
  // EditAndApply takes as "must be applied".
  EditAndApply(*module_, c.query, c.edit, c.refused_field ? std::string("'") + c.refused_field + "'" : "");
  // Both tables are compared whole, whatever the case edits, so a write that lands in the wrong
  // row or the wrong table fails the test too.
  EXPECT_EQ(test::ReadRows(db_.connection(), kEmpRows), c.emp_after);
  EXPECT_EQ(test::ReadRows(db_.connection(), kDeptRows), c.dept_after);
}

// The cases take each kind of column (the table's own, another instance's, another table's, a
// computed one) through update and insert, then deletes and self-joins. A refused case expects
// both tables exactly as before. The insert that sets no field still counts as one logged change
// once posted, and its key 101 is supplied by the database, as the edit gives none.
INSTANTIATE_TEST_SUITE_P(
    Edits, ProviderEditsTest,
    ::testing::Values(
        EditCase{"UpdateSameTable",
                 kStaff,
                 [](TClientDataSet& cds) {
                   // Two fields changed before one Post make a single logged change, and EDITS is
                   // expected to rise by one, from 0 to 1, not by two.
                   GoTo(cds, 2);
                   cds.Edit();
                   Set(cds, "FIRST_NAME", "Bia");
                   Set(cds, "SALARY", "3100.25");
                 },
                 nullptr,
                 {"1|Ana|Lima|null|5000.00|0", "2|Bia|Costa|1|3100.25|1", "3|Carla|Dias|1|4200.00|0"},
                 kDeptBefore},
        EditCase{"UpdateOtherInstance", kStaff,
                 [](TClientDataSet& cds) {
                   // BOSS is the FIRST_NAME of Ana's row, reached through the second EMP. Matching
                   // by table and column name alone would write it to the row with key 2 and
                   // rename Bruno to "Boss".
                   GoTo(cds, 2);
                   cds.Edit();
                   Set(cds, "BOSS", "Boss");
                 },
                 "BOSS", kEmpBefore, kDeptBefore},
        EditCase{"UpdateOtherTable", kStaff,
                 [](TClientDataSet& cds) {
                   // The value belongs to a DEPT row, but the query carries only the key of EMP,
                   // so nothing in the row says which department to change.
                   GoTo(cds, 2);
                   cds.Edit();
                   Set(cds, "DEPARTMENT", "Marketing");
                 },
                 "DEPARTMENT", kEmpBefore, kDeptBefore},
        EditCase{"UpdateComputedColumn", kStaff,
                 [](TClientDataSet& cds) {
                   // FULL_NAME does belong to EMP, but the column is computed, so the right table
                   // alone does not make a field writable.
                   GoTo(cds, 2);
                   cds.Edit();
                   Set(cds, "FULL_NAME", "Someone Else");
                 },
                 "FULL_NAME", kEmpBefore, kDeptBefore},
        EditCase{"InsertSameTableLeavesNullsNull",
                 kStaff,
                 [](TClientDataSet& cds) {
                   // Only the key and the first name are set. The last name and the salary, left
                   // untouched, must be stored as NULL and not as a column default.
                   cds.Append();
                   Set(cds, "EMP_NO", 4);
                   Set(cds, "FIRST_NAME", "Davi");
                 },
                 nullptr,
                 {"1|Ana|Lima|null|5000.00|0", "2|Bruno|Costa|1|3000.50|0", "3|Carla|Dias|1|4200.00|0",
                  "4|Davi|null|null|null|0"},
                 kDeptBefore},
        EditCase{"InsertOtherInstance", kStaff,
                 [](TClientDataSet& cds) {
                   // The refusal covers the whole insert: employee 4 must not be stored with the
                   // boss's name quietly left out.
                   cds.Append();
                   Set(cds, "EMP_NO", 4);
                   Set(cds, "BOSS", "Ana");
                 },
                 "BOSS", kEmpBefore, kDeptBefore},
        EditCase{"InsertOtherTable", kStaff,
                 [](TClientDataSet& cds) {
                   // A department called Sales exists, yet giving its name is not a lookup: the
                   // insert is refused rather than stored without a department.
                   cds.Append();
                   Set(cds, "EMP_NO", 4);
                   Set(cds, "DEPARTMENT", "Sales");
                 },
                 "DEPARTMENT", kEmpBefore, kDeptBefore},
        EditCase{"InsertComputedColumn", kStaff,
                 [](TClientDataSet& cds) {
                   cds.Append();
                   Set(cds, "EMP_NO", 4);
                   Set(cds, "FULL_NAME", "Davi Souza");
                 },
                 "FULL_NAME", kEmpBefore, kDeptBefore},
        EditCase{"InsertAllNullRowGetsTheTriggersNumberAndNoDefaults",
                 "SELECT EMP_NO, FIRST_NAME, LAST_NAME, SALARY FROM EMP ORDER BY EMP_NO",
                 [](TClientDataSet& cds) { cds.Append(); },
                 nullptr,
                 {"1|Ana|Lima|null|5000.00|0", "2|Bruno|Costa|1|3000.50|0", "3|Carla|Dias|1|4200.00|0",
                  "101|null|null|null|null|0"},
                 kDeptBefore},
        EditCase{"DeleteLeavesTheOtherTablesRow",
                 kStaff,
                 [](TClientDataSet& cds) {
                   // Delete acts at once and leaves no open edit. Carla's row joins EMP with DEPT,
                   // and only the EMP part may go: Sales must still be in DEPT.
                   GoTo(cds, 3);
                   cds.Delete();
                 },
                 nullptr,
                 {"1|Ana|Lima|null|5000.00|0", "2|Bruno|Costa|1|3000.50|0"},
                 kDeptBefore},
        EditCase{"SelfJoinEditOfTheBossIsRefused",
                 "SELECT a.EMP_NO, a.FIRST_NAME, b.FIRST_NAME AS BOSS FROM EMP a JOIN EMP b ON b.EMP_NO = "
                 "a.BOSS_NO ORDER BY a.EMP_NO",
                 [](TClientDataSet& cds) {
                   // Only a's key is in this query. Bruno's row shows Ana as BOSS, so writing that
                   // value under key 2 would change the wrong person.
                   GoTo(cds, 2);
                   cds.Edit();
                   Set(cds, "BOSS", "Boss");
                 },
                 "BOSS", kEmpBefore, kDeptBefore},
        EditCase{
            "SelfJoinWithBothKeysWritesTheFirstInstance",
            "SELECT a.EMP_NO, a.FIRST_NAME, b.EMP_NO AS BOSS_NO, b.FIRST_NAME AS BOSS FROM EMP a JOIN EMP b "
            "ON b.EMP_NO = a.BOSS_NO ORDER BY a.EMP_NO",
            [](TClientDataSet& cds) {
              // Both EMP_NO and BOSS_NO come from the key column of EMP. Carla's row holds 3 and
              // 1, and the update must go by 3; going by the boss's key would rename Ana to
              // "Clara".
              GoTo(cds, 3);
              cds.Edit();
              Set(cds, "FIRST_NAME", "Clara");
            },
            nullptr,
            {"1|Ana|Lima|null|5000.00|0", "2|Bruno|Costa|1|3000.50|0", "3|Clara|Dias|1|4200.00|1"},
            kDeptBefore},
        EditCase{"SelfJoinBossColumnsFirst",
                 "SELECT b.FIRST_NAME AS BOSS, a.EMP_NO, a.FIRST_NAME FROM EMP a JOIN EMP b ON b.EMP_NO = "
                 "a.BOSS_NO ORDER BY a.EMP_NO",
                 [](TClientDataSet& cds) {
                   // The first column belongs to b, whose key is not selected, so the instance to
                   // update cannot be taken from the first column. It has to be a, whose EMP_NO is
                   // present.
                   GoTo(cds, 2);
                   cds.Edit();
                   Set(cds, "FIRST_NAME", "Bia");
                 },
                 nullptr,
                 {"1|Ana|Lima|null|5000.00|0", "2|Bia|Costa|1|3000.50|1", "3|Carla|Dias|1|4200.00|0"},
                 kDeptBefore}),
    [](const ::testing::TestParamInfo<EditCase>& param_info) { return std::string(param_info.param.name); });

// ITEMS and "items" are two tables whose keys collide. A change of a row whose value did not come
// from the updated table's own column of that row is refused, and nothing is sent.
constexpr char kItemsRows[] = "SELECT ID, NAME FROM ITEMS ORDER BY ID";
// Firebird folds unquoted names to upper case, so the quotes are what makes this query read the
// lower-case table and not ITEMS.
constexpr char kLowerItemsRows[] = "SELECT \"id\", \"name\" FROM \"items\" ORDER BY \"id\"";
const std::vector<std::string> kItemsBefore = {"1|one", "2|two"};
// Keys 1 and 2 are in both tables while the names differ, so a row's name tells which table it
// came from, and a change sent to the wrong table by key shows in the comparison.
const std::vector<std::string> kLowerItemsBefore = {"1|uno", "2|dos"};

// Unlike EditCase, the refusal here is a piece of the message that gives the reason, since many of
// these cases edit the same field, NAME, and are refused on different grounds.
struct ItemsCase {
  const char* name;
  const char* query;
  std::function<void(TClientDataSet&)> edit;
  const char* refusal;  // a part of the error's text; nullptr when the change is applied
  std::vector<std::string> items_after;
  std::vector<std::string> lower_items_after;
  friend void PrintTo(const ItemsCase& c, std::ostream* out) { *out << c.name; }
};

class ItemsEditsTest : public EditsDatabaseTest, public ::testing::WithParamInterface<ItemsCase> {};

// Moves to the row that holds the name.
void GoToName(TClientDataSet& cds, const std::string& name) {
  // Searches by name because the keys of the two tables coincide and some queries do not select a
  // key at all.
  for (cds.First(); !cds.Eof(); cds.Next())
    if (cds.FieldByName("NAME").AsString() == name) return;
  FAIL() << "no row " << name;
}

TEST_P(ItemsEditsTest, ChangeReachesTheRowItCameFromOrIsRefused) {
  const ItemsCase& c = GetParam();
  // The refusal is passed without added quotes, as it is a phrase and not a field; null again
  // turns into the empty text that means "must be applied".
  EditAndApply(*module_, c.query, c.edit, c.refusal ? c.refusal : "");
  EXPECT_EQ(test::ReadRows(db_.connection(), kItemsRows), c.items_after);
  EXPECT_EQ(test::ReadRows(db_.connection(), kLowerItemsRows), c.lower_items_after);
}

// Leaves the edit open: EditAndApply posts it for the table cases, and a test that calls this
// directly has to post it itself.
void EditName(TClientDataSet& cds, const char* row, const char* field, const char* value) {
  GoToName(cds, row);
  cds.Edit();
  Set(cds, field, value);
}

constexpr char kUnion[] = "the query's rows come from a UNION";
constexpr char kExpression[] = "it is an expression or a sub-select";
constexpr char kDerived[] = "derived table or common table expression";

// The self-joins on b.ID = 3 - a.ID pair each key with the other row's name: 1 comes with "two"
// and 2 with "one". Editing "two" by the key beside it would thus overwrite "one", which is why
// these are refused while a derived table over a single plain ITEMS is written. The odd spacing,
// comments, quoted commas and the word union inside a literal or a sub-select check that such text
// does not change the verdict.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemsEditsTest,
    ::testing::Values(
        ItemsCase{"UnionAllRowOfTheSecondTable",
                  "SELECT ID, NAME FROM ITEMS UNION ALL SELECT \"id\", \"name\" FROM \"items\"",
                  [](TClientDataSet& cds) { EditName(cds, "uno", "NAME", "changed"); }, kUnion, kItemsBefore,
                  kLowerItemsBefore},
        ItemsCase{"UnionDeleteOfARowOfTheSecondTable",
                  "SELECT \"id\" AS ID, \"name\" AS NAME FROM \"items\" WHERE \"id\" = 2 UNION DISTINCT "
                  "SELECT ID, NAME FROM ITEMS WHERE ID = 1 /* the key of a row of each */ ORDER BY 1",
                  [](TClientDataSet& cds) {
                    // This row comes from ITEMS, the second part of the union, while the first
                    // part reads "items". Deleting key 1 from the first table would remove "uno",
                    // a row the query never returned.
                    GoToName(cds, "one");
                    cds.Delete();
                  },
                  kUnion, kItemsBefore, kLowerItemsBefore},
        ItemsCase{"UnionInsert",
                  "SELECT ID, NAME FROM ITEMS WHERE ID = 1 UNION SELECT \"id\", \"name\" FROM \"items\"",
                  [](TClientDataSet& cds) {
                    // A new row has no source row to confuse, yet it is refused as well, because
                    // the union leaves no single table to put it in.
                    cds.Append();
                    Set(cds, "ID", 3);
                    Set(cds, "NAME", "three");
                  },
                  kUnion, kItemsBefore, kLowerItemsBefore},
        ItemsCase{
            "SubSelectOfTheSameTable",
            "SELECT ID, NAME, (SELECT NAME FROM ITEMS WHERE ID = 1) AS FIRST_NAME FROM ITEMS ORDER BY ID",
            [](TClientDataSet& cds) { EditName(cds, "two", "FIRST_NAME", "changed"); }, kExpression,
            kItemsBefore, kLowerItemsBefore},
        ItemsCase{"SubSelectReusingTheOuterAlias",
                  "SELECT i.ID, i.NAME, (SELECT i.NAME FROM ITEMS i WHERE i.ID = 1) FIRST_NAME FROM ITEMS i",
                  [](TClientDataSet& cds) { EditName(cds, "two", "FIRST_NAME", "changed"); }, kExpression,
                  kItemsBefore, kLowerItemsBefore},
        ItemsCase{"CaseOfTheSameColumn",
                  "SELECT ID, NAME, CASE WHEN ID > 0 THEN NAME END AS SHOWN FROM ITEMS",
                  [](TClientDataSet& cds) { EditName(cds, "two", "SHOWN", "changed"); }, kExpression,
                  kItemsBefore, kLowerItemsBefore},
        ItemsCase{"PlainColumnBesideASubSelectIsWritten",
                  "SELECT i.*, (SELECT NAME FROM ITEMS WHERE ID = 1) AS \"first, name\" FROM ITEMS i -- , x",
                  [](TClientDataSet& cds) { EditName(cds, "two", "NAME", "changed"); },
                  nullptr,
                  {"1|one", "2|changed"},
                  kLowerItemsBefore},
        ItemsCase{"UnionInASubSelectOfTheWhereClauseIsNoUnionOfTheRows",
                  "SELECT \"id\", \"name\" FROM \"items\" WHERE \"id\" IN (SELECT ID FROM ITEMS UNION "
                  "SELECT 2 FROM RDB$DATABASE) AND 'union' <> ''",
                  [](TClientDataSet& cds) {
                    // Searches by id since the fields carry the lower-case names here. The loop
                    // has no end check and relies on id 2 being returned; it is, because the
                    // sub-select yields 1 and 2.
                    for (cds.First(); cds.FieldByName("id").AsInteger() != 2; cds.Next()) {
                    }
                    cds.Edit();
                    Set(cds, "name", "changed");
                  },
                  nullptr,
                  kItemsBefore,
                  {"1|uno", "2|changed"}},
        // Through a derived table or a common table expression the server names the table inside
        // and the outer alias, for every instance inside alike.
        ItemsCase{"DerivedTableOfOneTable",
                  "SELECT d.ID, d.NAME FROM (SELECT ID, NAME FROM ITEMS) d",
                  [](TClientDataSet& cds) { EditName(cds, "two", "NAME", "changed"); },
                  nullptr,
                  {"1|one", "2|changed"},
                  kLowerItemsBefore},
        ItemsCase{
            "DerivedTableOfASelfJoinNamesTheOtherRow",
            "SELECT d.ID, d.NAME FROM (SELECT a.ID, b.NAME FROM ITEMS a JOIN ITEMS b ON b.ID = 3 - a.ID) d",
            [](TClientDataSet& cds) { EditName(cds, "two", "NAME", "changed"); }, kDerived, kItemsBefore,
            kLowerItemsBefore},
        ItemsCase{"UnnamedDerivedTableOfOneTable",
                  "SELECT ID, NAME FROM (SELECT ID, NAME FROM ITEMS)",
                  [](TClientDataSet& cds) { EditName(cds, "two", "NAME", "changed"); },
                  nullptr,
                  {"1|one", "2|changed"},
                  kLowerItemsBefore},
        ItemsCase{"UnnamedDerivedTableOfASelfJoin",
                  "SELECT ID, NAME FROM (SELECT a.ID, b.NAME FROM ITEMS a JOIN ITEMS b ON b.ID = 3 - a.ID)",
                  [](TClientDataSet& cds) { EditName(cds, "two", "NAME", "changed"); }, kDerived,
                  kItemsBefore, kLowerItemsBefore},
        ItemsCase{
            "CommonTableOfASelfJoinNamesTheOtherRow",
            "WITH c AS (SELECT a.ID, b.NAME FROM ITEMS a JOIN ITEMS b ON b.ID = 3 - a.ID) SELECT ID, NAME "
            "FROM c",
            [](TClientDataSet& cds) { EditName(cds, "two", "NAME", "changed"); }, kDerived, kItemsBefore,
            kLowerItemsBefore},
        ItemsCase{"DerivedTableOfASubSelect",
                  "SELECT d.ID, d.NAME FROM (SELECT ID, (SELECT NAME FROM ITEMS WHERE ID = 3 - o.ID) AS NAME "
                  "FROM ITEMS o) d",
                  [](TClientDataSet& cds) { EditName(cds, "two", "NAME", "changed"); },
                  "table name not found", kItemsBefore, kLowerItemsBefore},
        ItemsCase{"TwoReferencesToOneCommonTable",
                  "WITH c AS (SELECT ID, NAME FROM ITEMS) SELECT x.ID, y.NAME FROM c x JOIN c AS y ON y.ID = "
                  "3 - x.ID",
                  [](TClientDataSet& cds) { EditName(cds, "two", "NAME", "changed"); },
                  "not from the updated table", kItemsBefore, kLowerItemsBefore},
        ItemsCase{
            "TwoDerivedTablesOfOneTable",
            "SELECT x.ID, y.NAME FROM (SELECT ID FROM ITEMS) x JOIN (SELECT ID, NAME FROM ITEMS) y ON y.ID = "
            "3 - x.ID",
            [](TClientDataSet& cds) { EditName(cds, "two", "NAME", "changed"); },
            "not from the updated table", kItemsBefore, kLowerItemsBefore},
        ItemsCase{"InsertThroughAQueryWithoutTheKey",
                  "SELECT NAME FROM ITEMS",
                  [](TClientDataSet& cds) {
                    // An insert has no existing row to locate, so the missing key does not stop
                    // it, and the expected key 3 is supplied by the database. The next case edits
                    // through the same query and fails because an update does need the key.
                    cds.Append();
                    Set(cds, "NAME", "three");
                  },
                  nullptr,
                  {"1|one", "2|two", "3|three"},
                  kLowerItemsBefore},
        ItemsCase{"EditThroughAQueryWithoutTheKey", "SELECT NAME FROM ITEMS",
                  [](TClientDataSet& cds) { EditName(cds, "two", "NAME", "changed"); }, "no key specified",
                  kItemsBefore, kLowerItemsBefore}),
    [](const ::testing::TestParamInfo<ItemsCase>& param_info) { return std::string(param_info.param.name); });

// The insert alone would succeed, as the case above shows. Together with an edit that cannot be
// located, the two must be refused as one.
TEST_F(EditsDatabaseTest, InsertBesideAnEditThroughAQueryWithoutTheKeyIsNotSentEither) {
  module_->AbrirConsulta("SELECT NAME FROM ITEMS ORDER BY NAME");
  TClientDataSet& cds = *module_->Cds;
  // The insert is logged before the edit, so applying the changes one by one and stopping at the
  // first error would leave "three" in the table.
  cds.Append();
  Set(cds, "NAME", "three");
  cds.Post();
  EditName(cds, "two", "NAME", "changed");
  cds.Post();
  EXPECT_THROW(cds.ApplyUpdates(), EUpdateError);
  // Both changes stay in the log, the valid insert included, so neither is lost by the failed
  // attempt.
  EXPECT_EQ(cds.ChangeCount(), 2);
  EXPECT_EQ(test::ReadRows(db_.connection(), kItemsRows), kItemsBefore);
}

}  // namespace
}  // namespace vora
